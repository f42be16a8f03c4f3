// SPDX-License-Identifier: GPL-3.0-or-later
// Three children play Zarnixvaders at once in their own browsers on the
// class address, each a new name in a roster slot of their own, while
// zarnix-sim plays the window game in the class folder. The server is
// killed in the middle of the games and started again. In the end every
// row each page took from its game is in ZARNIX.CSV exactly once, the
// roster holds all four names, the report reads every line, and the
// teacher sees it only after logging in. Every step waits on the pages'
// event logs: a screen shown, a key taken, a row sent.
'use strict';
const { spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { run, startClass, childPage, startVaders, shootUntil, dataset, rosterOf, answerRows,
  teacher, fail } = require('./server_support');

const children = [['ANN', 1], ['BOB', 2], ['CAT', 3]];

// The window game in the class folder: the new player DAN in slot 4, a
// game of Zarnixvaders with seed 5, whose first problem 7+_=10 drops into
// the shooter's column: 5, 3 and 9 are shot.
function windowGame(build, folder, out) {
  const script = path.join(out, 'window.keys');
  fs.writeFileSync(script, ['500 SPACE', '+300 SPACE', '+300 DOWN DOWN DOWN "DAN" ENTER',
    '+500 DOWN DOWN ENTER', '@"PRESS SPACEBAR TO CONTINUE" +100 SPACE', '+300 ENTER',
    '@"7+_=10" +100 5', '+100 3', '+100 9'].join('\n') + '\n');
  const result = spawnSync(path.join(build, 'zarnix-sim'), ['--seed', '5', '--keys', script,
    '--until', '4000', '--log', path.join(out, 'window.log'), '--exe', path.join(build, 'zarnix'),
    '--', '/D', '/N'], { cwd: folder, encoding: 'utf8' });
  if (result.status !== 0) {
    fail(`zarnix-sim failed (${result.status}): ${result.stderr}`);
  }
}

run(async (session) => {
  const { build, out, browser } = session;
  const { room, server, base } = await startClass(session);
  const address = `${base}/c/${room.code}/`;

  const webs = [];
  for (const [name] of children) {
    const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
    webs.push(await childPage(session, context, address, name));
  }
  const pages = webs.map((web) => web.page);
  const shots = await Promise.all(webs.map((web, k) => startVaders(web, ...children[k])));
  await Promise.all(webs.map((web, k) => shootUntil(web, shots[k], 'a row sent',
    (d) => Number(d.classRows) > 0 && d.classQueue === '0')));
  windowGame(build, room.folder, out);

  // Power cut: the pages go on, their rows wait.
  await server.kill();
  await Promise.all(webs.map((web, k) => shootUntil(web, shots[k], 'a row waiting',
    (d) => Number(d.classQueue) > 0)));
  const waiting = await Promise.all(webs.map(dataset));
  console.log('while the server was away:', waiting.map((d) => d.classQueue).join(' '));
  if (waiting.some((d) => /not being/.test(d.title || ''))) {
    fail('a page said its files are lost while they only wait');
  }
  await server.start();
  for (const page of pages) {
    await page.waitForFunction(() => document.documentElement.dataset.classQueue === '0',
      null, { timeout: 60000 });
  }

  for (const [k, page] of pages.entries()) {
    await page.screenshot({ path: path.join(out, `child-${k}.png`) });
  }
  const rows = answerRows(room.folder);
  const taken = await Promise.all(webs.map(dataset));
  for (const [k, [name]] of children.entries()) {
    const mine = rows.filter((row) => row.split(',')[1] === name).length;
    console.log(`${name}: the page took ${taken[k].classRows} rows, the class has ${mine}`);
    if (mine !== Number(taken[k].classRows) || mine === 0) {
      fail(`${name}'s rows are not in ZARNIX.CSV exactly once`);
    }
  }
  if (!rows.some((row) => row.split(',')[1] === 'DAN')) {
    fail('the window game\'s rows are not in ZARNIX.CSV');
  }
  const roster = rosterOf(fs.readFileSync(path.join(room.folder, 'ZARNIX.SCO')));
  console.log('roster:', roster.filter((n) => n).join(', '));
  for (const name of ['ANN', 'BOB', 'CAT', 'DAN']) {
    if (!roster.includes(name)) {
      fail(`the shared roster lost ${name}`);
    }
  }
  const report = spawnSync(path.join(build, 'zarnix-report'), ['-o', path.join(out, 'r.html'),
    room.folder], { encoding: 'utf8' });
  const page = fs.readFileSync(path.join(out, 'r.html'), 'utf8');
  if (report.status !== 0 || /line(s were| was) damaged/.test(page)) {
    fail('zarnix-report did not read every line of the class folder');
  }

  // The teacher: nothing without a login, the report after it.
  const teacherPage = await (await browser.newContext()).newPage();
  const direct = await teacherPage.goto(`${base}/teacher/class/4b/report`);
  if (direct.status() !== 401) {
    fail(`the report without a login answered ${direct.status()}`);
  }
  const child = await pages[0].evaluate(async () =>
    (await fetch('/teacher/class/4b/ZARNIX.CSV')).status);
  if (child !== 401) {
    fail(`a child's page read the record (${child})`);
  }
  await teacherPage.goto(`${base}/teacher/`);
  await teacherPage.fill('input[name=name]', teacher.name);
  await teacherPage.fill('input[name=password]', teacher.password);
  await Promise.all([teacherPage.waitForNavigation(), teacherPage.click('button[type=submit]')]);
  if (!(await teacherPage.textContent('body')).includes(address)) {
    fail('the teacher\'s page does not show the class address');
  }
  await teacherPage.click('text=Report');
  const shown = await teacherPage.textContent('body');
  for (const name of ['ANN', 'BOB', 'CAT', 'DAN']) {
    if (!shown.includes(name)) {
      fail(`the teacher's report does not show ${name}`);
    }
  }
  await teacherPage.screenshot({ path: path.join(out, 'report.png') });
});
