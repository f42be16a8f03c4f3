// SPDX-License-Identifier: GPL-3.0-or-later
// The title, the player names and the main menu reached by real key events
// in the browser: the canvas at each still screen is zarnix-sim's shot of
// the same screen after the same keys.
'use strict';
const path = require('path');
const { run, sim, simFolder, firstTime } = require('./support');

run(async (web) => {
  const folder = simFolder(web, 'sim');
  const probe = sim(web.build, folder, { keys: '', until: 3000 });
  const titlePictures = probe.filter((f) => f[1] === 'picture' && f[2] === '3');
  const waitStart = Number(titlePictures[titlePictures.length - 1][0]) + 5;
  const keys = `${waitStart} SPACE\n@"ANYWHERE!" +300 "ANN" ENTER\n+200 H\n`;
  const log = sim(web.build, folder, { keys, until: waitStart + 1000 });
  const typedAt = firstTime(log, 'key', /^A$/);
  const helpAt = firstTime(log, 'key', /^H$/);
  const shots = [[waitStart - 1, 'title.png'], [typedAt - 10, 'names.png'],
    [helpAt - 10, 'menu.png'], [helpAt + 150, 'help.png']];
  sim(web.build, folder, { keys, until: waitStart + 1000, shots });
  const reference = (name) => path.join(folder, name);

  await web.open();
  await web.start();
  // Each screen once the program has come as far as zarnix-sim and takes
  // keys, looked at again at each frame for what moves without a line in
  // the log (the robots).
  await web.waitForSim(probe, waitStart - 1);
  await web.waitForIdle();
  await web.same('title', reference('title.png'));
  await web.type(['SPACE']);
  // The arrows of the names screen go round: all but them counts.
  await web.waitForSim(log, typedAt - 10, { ignored: /^text\t240\t136\t/ });
  await web.waitForIdle();
  await web.same('names', reference('names.png'),
    { edit: ['-fill', 'black', '-draw', 'rectangle 204,132 300,150'] });
  await web.type(['"ANN"', 'ENTER']);
  await web.waitForSim(log, helpAt - 10);
  await web.waitForIdle();
  await web.same('menu', reference('menu.png'));
  await web.type(['H']);
  // The help screen keeps moving: only its still list of keys counts.
  await web.waitForSim(log, helpAt + 150);
  await web.waitForIdle();
  await web.same('help', reference('help.png'), { edit: ['-crop', '250x80+40+60'] });
});
