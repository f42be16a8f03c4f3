// SPDX-License-Identifier: GPL-3.0-or-later
// Several tabs of one browser that play at once and save at the same
// moment: each saves under the tabs' lock after taking in what the others
// stored, so a new tab shows every name, as zarnix-sim shows the names of
// three games played one after the other in one folder.
'use strict';
const path = require('path');
const { run, sim, simFolder, firstTime } = require('./support');
const { namesArrows, titleWaitStart } = require('./climber_game');

// Each child's name, typed on the names screen in a slot of its own.
const children = [['AMY', []], ['BEN', ['DOWN']], ['CAT', ['DOWN', 'DOWN']]];

run(async (web) => {
  const folder = simFolder(web, 'sim');
  const waitStart = titleWaitStart(sim(web.build, folder, { keys: '', until: 3000 }));
  children.forEach(([name, moves], i) => {
    const keys = `${waitStart} SPACE\n@"ANYWHERE!" +300 ${[...moves, `"${name}"`].join(' ')} ENTER\n`;
    const typedAt = firstTime(sim(web.build, folder, { keys, until: waitStart + 900,
      fresh: i === 0 }), 'key', /^[A-Z]$/);
    if (i === 0) {
      sim(web.build, folder, { keys, until: waitStart + 900,
        shots: [[waitStart - 1, 'title.png'], [typedAt - 10, 'no-names.png']] });
    }
  });
  const look = `${waitStart} SPACE\n@"ANYWHERE!" +300 ENTER\n`;
  const log = sim(web.build, folder, { keys: look, until: waitStart + 900, fresh: false });
  const lookAt = firstTime(log, 'key', /^ENTER$/);
  sim(web.build, folder, {
    keys: look, until: waitStart + 900, fresh: false, shots: [[lookAt - 10, 'names.png']],
  });
  const shot = (name) => path.join(folder, `${name}.png`);

  // Every tab starts before any has saved, and types its child's name.
  const toNames = async (tab, names) => {
    await tab.start();
    await tab.at(waitStart);
    await tab.same('title', shot('title'));
    await tab.type(['SPACE']);
    await tab.same(names, shot(names), { edit: namesArrows });
  };
  const tabs = [];
  for (const [name, moves] of children) {
    const tab = await web.tab();
    await toNames(tab, 'no-names');
    await tab.type([...moves, `"${name}"`]);
    tabs.push(tab);
  }
  // The three save at once.
  await Promise.all(tabs.map((tab) => tab.type(['ENTER'])));
  await Promise.all(tabs.map((tab) => tab.filesSaved()));

  await web.open();
  await toNames(web, 'names');
});
