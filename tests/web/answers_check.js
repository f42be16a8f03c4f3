// SPDX-License-Identifier: GPL-3.0-or-later
// Two tabs that play at once, the second begun before the first recorded
// anything: each answer goes into the stored answer record after what the
// other tab stored, so the record keeps both, under one header.
'use strict';
const { run, fail } = require('./support');
const { climberReference, startClimber, answerInClimber } = require('./climber_game');

run(async (web) => {
  const reference = climberReference(web);
  const tabs = [];
  for (let i = 0; i < 2; ++i) {
    const tab = await web.tab('?args=/R%20/D');
    await tab.start();
    tabs.push(tab);
  }
  await Promise.all(tabs.map((tab) => startClimber(tab, reference, (keys) => tab.type(keys))));
  await answerInClimber(tabs[0], reference, 1);
  const rows = await answerInClimber(tabs[1], reference, 2);
  const csv = (await tabs[1].storedFile('ZARNIX.CSV')).toString();
  console.log(`answer record:\n${csv}`);
  if (rows.length !== 2 || csv.split('time,player,').length !== 2) {
    fail('the answer record should keep both tabs\' answers under one header');
  }
});
