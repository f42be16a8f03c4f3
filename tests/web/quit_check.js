// SPDX-License-Identifier: GPL-3.0-or-later
// Quitting at once from the boss screen (B, then Q) ends the program from
// deep inside a screen: the page shows that the game has ended, the name
// saved before is kept, and playing again starts afresh with it.
'use strict';
const { run, fail } = require('./support');

run(async (web) => {
  const page = await web.open();
  await web.toMainMenu('ANN');
  await web.type(['B']);
  await web.waitForEvent('mode', /^text$/);
  await web.waitForIdle();
  await web.type(['Q']);
  await page.waitForSelector('#ended:not([hidden])', { timeout: 10000 });
  const title = (await page.textContent('#ended-title')).trim();
  const files = await page.evaluate(() => document.documentElement.dataset.files);
  console.log(`end screen: ${title}; files ${files}`);
  if (title !== 'The game has ended.' || files !== 'saved') {
    fail('quitting should end the game in order with its files saved');
  }
  await page.click('#again');
  await page.waitForSelector('#ended', { state: 'hidden' });
  await page.waitForSelector('#file-list li[data-file="ZARNIX.SCO"]',
    { state: 'attached', timeout: 10000 });
  const kept = await page.textContent('#file-list li[data-file="ZARNIX.SCO"]');
  console.log(`after playing again: ${kept}`);
});
