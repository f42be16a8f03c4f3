// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game: its controls reached by the keyboard during
// play (Tab leaves the game, Esc comes back, the game never sees their
// keys), named and with visible focus; the keypad's keys named, its ! key
// the game's capture; the screen saved as a picture and printed alone on
// white; Alt+Enter held down switches the full screen once; the screen at
// a whole multiple of its size where that fills most of the window; and
// the browser asks before a close drops the game.
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { run, sim, simFolder, firstTime, fail } = require('./support');
const { namesArrows, titleWaitStart } = require('./climber_game');

function countRequests() {
  window.fullScreenAsked = 0;
  Element.prototype.requestFullscreen = function asked() {
    window.fullScreenAsked += 1;
    return Promise.resolve();
  };
  window.printed = 0;
  window.print = () => { window.printed += 1; };
}

run(async (web) => {
  const folder = simFolder(web, 'sim');
  const waitStart = titleWaitStart(sim(web.build, folder, { keys: '', until: 3000 }));
  const keys = `${waitStart} SPACE\n@"ANYWHERE!" +300 "ANN" ENTER\n+500 !\n@"SCREEN WILL BE" +100 N\n`;
  const log = sim(web.build, folder, { keys, until: waitStart + 1500 });
  const typedAt = firstTime(log, 'key', /^A$/);
  const [captureAt, answerAt] = log.filter((f) => f[1] === 'key').slice(-2).map((f) => Number(f[0]));
  sim(web.build, folder, {
    keys, until: waitStart + 1500,
    shots: [[waitStart - 1, 'title.png'], [typedAt - 10, 'names.png'],
      [captureAt - 5, 'menu.png'], [answerAt - 5, 'prompt.png']],
  });
  const shot = (name) => path.join(folder, `${name}.png`);

  await web.context.addInitScript(countRequests);
  const page = await web.open();

  // ---- Whole multiples ----
  const frameSize = () => page.evaluate(() => {
    const frame = document.getElementById('frame');
    return { width: frame.offsetWidth, height: frame.offsetHeight, why: frame.title };
  });
  const wide = await frameSize();
  console.log(`1366 x 768: ${wide.width} x ${wide.height} (${wide.why})`);
  if (wide.width !== 960 || wide.height !== 720 || !/every pixel/.test(wide.why)) {
    fail('at 1366 x 768 the screen should be 3 x 320 wide, saying why');
  }
  await page.setViewportSize({ width: 560, height: 460 });
  await page.waitForFunction(() => document.getElementById('frame').offsetWidth !== 960);
  const small = await frameSize();
  console.log(`560 x 460: ${small.width} x ${small.height}`);
  if (small.width % 320 === 0 || small.width % 4 !== 0 || small.why !== '') {
    fail('where one whole multiple leaves much room free, the screen should fill it');
  }
  await page.setViewportSize({ width: 1366, height: 768 });

  await web.start();
  await web.waitForTitle();
  await web.same('title', shot('title'));

  // ---- Alt+Enter held down ----
  await page.keyboard.down('Alt');
  for (let i = 0; i < 5; ++i) {
    await page.keyboard.down('Enter');
  }
  await page.keyboard.up('Enter');
  await page.keyboard.up('Alt');
  const asked = await page.evaluate(() => window.fullScreenAsked);
  console.log(`Alt+Enter held for five key events: full screen asked ${asked} times`);
  if (asked !== 1) {
    fail('holding Alt+Enter should switch the full screen once');
  }

  // ---- The keyboard reaches the controls; the game sees none of it ----
  const focused = () => page.evaluate(() => {
    const control = document.activeElement;
    const style = getComputedStyle(control);
    return { id: control.id || control.textContent.trim(), outline: style.outlineStyle,
      width: parseFloat(style.outlineWidth) };
  });
  const stops = [];
  for (let i = 0; i < 3; ++i) {
    await page.keyboard.press('Tab');
    const control = await focused();
    stops.push(control.id);
    if (control.outline === 'none' || control.width < 2) {
      fail(`${control.id} has the focus with no outline to show it`);
    }
  }
  console.log(`Tab goes to: ${stops.join(', ')}`);
  if (stops.join() !== 'full-screen,Save / print certificate,Files') {
    fail('Tab should go from the game to the page\'s controls in order');
  }
  await page.keyboard.press('Enter');
  if (!await page.evaluate(() => document.getElementById('files').open)) {
    fail('Enter on Files should open the panel');
  }
  await page.keyboard.press('Escape');
  if (await page.evaluate(() => document.activeElement.id) !== 'screen') {
    fail('Esc on a control should give the game the focus again');
  }
  await web.same('title-still', shot('title'));
  await web.type(['SPACE']);
  await web.same('names', shot('names'), { edit: namesArrows });
  await web.type(['"ANN"', 'ENTER']);
  await web.same('menu', shot('menu'));

  // ---- Every control named ----
  const unnamed = await page.evaluate(() => [...document.querySelectorAll(
    'button, summary, a, input, canvas')].map((control) => {
    const label = control.closest('label');
    return control.getAttribute('aria-label') || (label && label.textContent) ||
      control.textContent;
  }).filter((name) => !/[A-Za-z0-9]/.test(name || '')));
  if (unnamed.length !== 0) {
    fail(`controls without a name: ${unnamed.join(' ')}`);
  }

  // ---- The screen saved and printed ----
  await page.click('#certificate summary');
  const [download] = await Promise.all([page.waitForEvent('download'),
    page.click('#save-screen')]);
  const png = path.join(web.out, download.suggestedFilename());
  await download.saveAs(png);
  const size = execFileSync('identify', ['-format', '%wx%h', png]).toString();
  const big = path.join(web.out, 'menu-1600.png');
  execFileSync('convert', [shot('menu'), '-filter', 'point', '-resize', '320x200!', '-resize',
    '1600x1200!', big]);
  const differing = execFileSync('sh', ['-c',
    `compare -metric AE "${png}" "${big}" null: 2>&1 || true`]).toString();
  console.log(`${path.basename(png)}: ${size}, ${differing} pixels unlike zarnix-sim's menu`);
  if (size !== '1600x1200' || differing.trim() !== '0') {
    fail('the saved picture should be the screen at 1600 x 1200');
  }
  await page.click('#print-screen');
  await page.waitForFunction(() => window.printed === 1);
  await page.emulateMedia({ media: 'print' });
  const printed = await page.evaluate(() => ({
    picture: getComputedStyle(document.getElementById('printed')).display,
    stage: getComputedStyle(document.getElementById('stage')).display,
    bar: getComputedStyle(document.getElementById('bar')).display,
    paper: getComputedStyle(document.body).backgroundColor,
  }));
  console.log(`printed: ${JSON.stringify(printed)}`);
  if (printed.picture !== 'block' || printed.stage !== 'none' || printed.bar !== 'none' ||
      printed.paper !== 'rgb(255, 255, 255)') {
    fail('printing should show the screen\'s picture alone on white');
  }
  await page.emulateMedia({ media: 'screen' });

  // ---- The keypad's !: the game's capture ----
  await page.evaluate(() => window.dispatchEvent(new Event('touchstart')));
  await page.click('#keypad button[data-key="!"]');
  await web.same('prompt', shot('prompt'), { timeout: 10000 });
  await web.type(['N']);
  await web.same('menu-again', shot('menu'), { timeout: 10000 });

  // ---- Closing asks ----
  const question = page.waitForEvent('dialog');
  await page.close({ runBeforeUnload: true });
  const dialog = await question;
  console.log(`closing: ${dialog.type()}`);
  if (dialog.type() !== 'beforeunload') {
    fail('closing the page during a game should ask first');
  }
  await dialog.accept();
}, { contextOptions: { viewport: { width: 1366, height: 768 } } });
