// SPDX-License-Identifier: GPL-3.0-or-later
// A browser that refuses storage (private mode, no room): the game plays
// on, and the page says once that names and scores will not be kept.
'use strict';
const { run, fail } = require('./support');

run(async (web) => {
  await web.context.addInitScript(() => {
    indexedDB.open = () => {
      throw new DOMException('The user denied permission to access the database.',
        'SecurityError');
    };
  });
  const page = await web.open();
  await web.start();
  await page.waitForSelector('#notice:not([hidden])', { timeout: 10000 });
  const notice = await page.textContent('#notice');
  console.log(`notice: ${notice}`);
  if (!/will not be kept/.test(notice)) {
    fail('the notice does not say that scores will not be kept');
  }
  // The game goes on past the names screen, which saves the new name.
  await page.evaluate(() => {
    window.notices = 0;
    new MutationObserver(() => { window.notices += 1; })
      .observe(document.getElementById('notice'), { childList: true, attributes: true });
  });
  await web.toMainMenu('ANN');
  await web.waitForEvent('file', /ZARNIX\.SCO$/, { after: 0 });
  await page.waitForFunction(() => document.documentElement.dataset.files !== 'saving');
  const mode = await page.evaluate(() => document.documentElement.dataset.files);
  const again = await page.evaluate(() => window.notices);
  console.log(`files: ${mode}; notice changed ${again} times after the first`);
  if (mode !== 'not kept' || again !== 0) {
    fail('the save after the notice should neither keep the file nor say it again');
  }
});
