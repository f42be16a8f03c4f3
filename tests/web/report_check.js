// SPDX-License-Identifier: GPL-3.0-or-later
// A resource library that does not hold together: the kit's error report
// on the canvas as zarnix-sim shows it, then, after the space bar, a screen
// that offers to play again; playing again starts the program afresh.
'use strict';
const fs = require('fs');
const path = require('path');
const { run, simFolder, fail } = require('./support');

run(async (web) => {
  const library = path.join(web.served, 'ZARNIX.LIB');
  fs.writeFileSync(library, fs.readFileSync(library).subarray(0, 20000));
  const folder = simFolder(web, 'sim');
  fs.copyFileSync(library, path.join(folder, 'bad.lib'));
  const keys = '500 SPACE\n';
  const options = ['--seed', '1', '--keys', 'run.keys', '--log', 'sim.log', '--until', '3000',
    '--exe', 'bad.lib', '--shot', '400:report.png'];
  fs.writeFileSync(path.join(folder, 'run.keys'), keys);
  const status = require('child_process').spawnSync(path.join(web.build, 'zarnix-sim'), options,
    { cwd: folder }).status;
  if (status !== 1) {
    fail(`zarnix-sim ended with ${status}, not the error report's 1`);
  }

  const page = await web.open();
  await web.start();
  // The cursor blinks under the last line: that line is left out.
  const report = path.join(folder, 'report.png');
  await web.same('report', report, { size: '640x200', edit: ['-crop', '640x64+0+0'] });
  await web.type(['SPACE']);
  await page.waitForSelector('#ended:not([hidden])', { timeout: 10000 });
  console.log(`end screen: ${(await page.textContent('#ended')).replace(/\s+/g, ' ').trim()}`);
  await page.click('#again');
  await page.waitForSelector('#ended', { state: 'hidden' });
  await web.same('report-again', report, { size: '640x200', edit: ['-crop', '640x64+0+0'] });
});
