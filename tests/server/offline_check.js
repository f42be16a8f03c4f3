// SPDX-License-Identifier: GPL-3.0-or-later
// A child names herself while the class server is down: the score file
// waits in the browser, the title says nothing is lost. Meanwhile the
// window game adds its own player to the class's roster. When the server
// is back the page's file goes over the class's, merged with it: the
// roster holds both names.
'use strict';
const { spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { run, startClass, childPage, toMainMenu, rosterOf, fail } = require('./server_support');

run(async (session) => {
  const { build, out, browser } = session;
  const { room, server, base } = await startClass(session);
  const web = await childPage(session, await browser.newContext(), `${base}/c/${room.code}/`,
    'child');
  const { page } = web;

  await server.kill();
  await toMainMenu(web, 'EVE');
  await page.waitForFunction(() => document.documentElement.dataset.classScore === 'waiting',
    null, { timeout: 20000 });
  const title = await page.title();
  if (/not being saved/.test(title)) {
    fail(`the title says "${title}" while the file only waits`);
  }

  const script = path.join(out, 'window.keys');
  fs.writeFileSync(script, '500 SPACE\n+300 SPACE\n+300 DOWN "DAN" ENTER\n');
  const game = spawnSync(path.join(build, 'zarnix-sim'), ['--keys', script, '--until', '2500',
    '--exe', path.join(build, 'zarnix'), '--', '/N'], { cwd: room.folder, encoding: 'utf8' });
  if (game.status !== 0) {
    fail(`zarnix-sim failed (${game.status}): ${game.stderr}`);
  }
  const scores = path.join(room.folder, 'ZARNIX.SCO');
  console.log('the window game\'s roster:', rosterOf(fs.readFileSync(scores)).join('|'));

  await server.start();
  await page.waitForFunction(() => document.documentElement.dataset.classScore === 'saved',
    null, { timeout: 30000 });
  const roster = rosterOf(fs.readFileSync(scores));
  console.log('the class\'s roster:', roster.join('|'));
  if (!roster.includes('EVE') || !roster.includes('DAN')) {
    fail('the page\'s file did not merge with the window game\'s');
  }
});
