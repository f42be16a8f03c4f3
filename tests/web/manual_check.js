// SPDX-License-Identifier: GPL-3.0-or-later
// The manual beside the game speaks of the page (address options, Files,
// the keypad, storage, offline) rather than of terminals and folders; on
// a phone its paragraphs flow to the screen's width, and it prints dark
// on white.
'use strict';
const { execFileSync } = require('child_process');
const path = require('path');
const { run, fail } = require('./support');

run(async (web) => {
  const page = web.watch(await web.context.newPage());
  await page.goto(`${web.baseUrl}manual.html`);
  const heads = await page.$$eval('h2', (all) => all.map((h) => h.textContent));
  for (const wanted of ['ADDRESS OPTIONS', 'THE KEYPAD', 'FILES IN THE BROWSER',
    'WHEN FILES ARE NOT KEPT', 'PLAYING OFFLINE', 'ZARNIX CLIMBER', 'THE CERTIFICATE']) {
    if (!heads.includes(wanted)) {
      fail(`the manual has no section ${wanted}`);
    }
  }
  if (heads.includes('COMMAND LINE OPTIONS') || heads.includes('READING THIS MANUAL')) {
    fail('the manual still speaks of command lines or of reading it in a terminal');
  }
  // A paragraph of the game's manual, one flowing text.
  const flowing = await page.evaluate(() => [...document.querySelectorAll('p')].some((p) =>
    p.textContent.includes('names screen shows them on the left, with a little machine')));
  const width = await page.evaluate(() => document.scrollingElement.scrollWidth);
  console.log(`on a phone: ${width} px wide; paragraphs flow: ${flowing}`);
  if (!flowing || width > 360) {
    fail('the manual should flow to a phone\'s width');
  }

  await page.emulateMedia({ media: 'print' });
  const inks = await page.evaluate(() => ['body', 'h2', 'dt', 'a'].map((what) => {
    const style = getComputedStyle(document.querySelector(what));
    return `${style.color} on ${getComputedStyle(document.body).backgroundColor}`;
  }));
  console.log(`printed: ${inks.join(', ')}`);
  if (inks.some((ink) => ink !== 'rgb(0, 0, 0) on rgb(255, 255, 255)')) {
    fail('the manual should print black on white');
  }
  const pdf = path.join(web.out, 'manual.pdf');
  await page.pdf({ path: pdf, printBackground: true });
  execFileSync('pdftoppm', ['-r', '30', '-f', '1', '-l', '1', '-singlefile', '-png', pdf,
    path.join(web.out, 'manual')]);
  const paper = Number(execFileSync('convert', [path.join(web.out, 'manual.png'),
    '-colorspace', 'gray', '-format', '%[fx:mean]', 'info:']).toString());
  console.log(`first printed page: mean grey ${paper.toFixed(2)}`);
  if (paper < 0.85) {
    fail('the printed manual is not dark print on white paper');
  }
}, { contextOptions: { viewport: { width: 360, height: 740 } } });
