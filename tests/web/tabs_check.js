// SPDX-License-Identifier: GPL-3.0-or-later
// Several tabs of one browser that play at once and save at the same
// moment: each saves under the tabs' lock after taking in what the others
// stored, so a new tab shows every name, as zarnix-sim shows the names of
// three games played one after the other in one folder.
'use strict';
const path = require('path');
const { run, sim, simFolder, firstTime } = require('./support');
const { namesScreen, titleWaitStart } = require('./climber_game');

// Each child's name, typed on the names screen in a slot of its own.
const children = [['AMY', []], ['BEN', ['DOWN']], ['CAT', ['DOWN', 'DOWN']]];

run(async (web) => {
  const folder = simFolder(web, 'sim');
  const probe = sim(web.build, folder, { keys: '', until: 3000 });
  const waitStart = titleWaitStart(probe);
  const screens = {};
  children.forEach(([name, moves], i) => {
    const keys = `${waitStart} SPACE\n@"ANYWHERE!" +300 ${[...moves, `"${name}"`].join(' ')} ENTER\n`;
    const log = sim(web.build, folder, { keys, until: waitStart + 900, fresh: i === 0 });
    if (i === 0) {
      const typedAt = firstTime(log, 'key', /^[A-Z]$/);
      sim(web.build, folder, { keys, until: waitStart + 900,
        shots: [[waitStart - 1, 'title.png'], [typedAt - 10, 'no-names.png']] });
      screens['no-names'] = [log, typedAt - 10];
    }
  });
  const look = `${waitStart} SPACE\n@"ANYWHERE!" +300 ENTER\n`;
  const lookLog = sim(web.build, folder, { keys: look, until: waitStart + 900, fresh: false });
  const lookAt = firstTime(lookLog, 'key', /^ENTER$/);
  sim(web.build, folder, {
    keys: look, until: waitStart + 900, fresh: false, shots: [[lookAt - 10, 'names.png']],
  });
  const shot = (name) => path.join(folder, `${name}.png`);
  screens.names = [lookLog, lookAt - 10];

  // From the start to the names screen `names` as zarnix-sim shows it
  // (zarnix-sim's log and time of it in `screens`).
  const toNames = async (tab, names) => {
    await tab.start();
    await tab.waitForSim(probe, waitStart - 1);
    await tab.waitForIdle();
    await tab.same('title', shot('title'));
    await tab.type(['SPACE']);
    const [log, time] = screens[names];
    await tab.waitForSim(log, time, namesScreen);
    await tab.waitForIdle();
    await tab.same(names, shot(names), namesScreen);
  };
  // Every tab starts before any has saved, and types its child's name.
  const tabs = [];
  for (let i = 0; i < children.length; ++i) {
    tabs.push(await web.tab());
  }
  await Promise.all(tabs.map(async (tab, i) => {
    const [name, moves] = children[i];
    await toNames(tab, 'no-names');
    await tab.type([...moves, `"${name}"`]);
    await tab.waitForEvent('key', new RegExp(`^${name[name.length - 1]}$`));
    await tab.waitForIdle();
  }));
  // The three save at once.
  await Promise.all(tabs.map((tab) => tab.type(['ENTER'])));
  await Promise.all(tabs.map((tab) => tab.filesSaved()));

  await web.open();
  await toNames(web, 'names');
});
