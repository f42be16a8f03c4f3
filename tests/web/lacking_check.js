// SPDX-License-Identifier: GPL-3.0-or-later
// A browser that lacks what the game needs says so, once and plainly:
// without IndexedDB the game plays and tells that names and scores are
// not kept; without WebAssembly, or JavaScript, the cover tells why the
// game cannot start instead of calling for a click.
'use strict';
const { run, fail } = require('./support');

run(async (web) => {
  const cover = async (page) => (await page.innerText('#start')).replace(/\s+/g, ' ').trim();

  // No IndexedDB: the game starts, draws and says it keeps nothing.
  await web.context.addInitScript(() => {
    Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
  });
  const page = await web.open();
  await web.start();
  await page.waitForFunction(() => document.documentElement.dataset.firstFrame,
    null, { timeout: 10000 });
  const notice = await page.textContent('#notice');
  console.log(`no IndexedDB: ${notice}`);
  if (!/will not be kept/.test(notice)) {
    fail('without IndexedDB the page should say that names and scores are not kept');
  }

  // No WebAssembly: the cover says why, and a click starts nothing.
  const noWasm = await web.browser.newContext();
  await noWasm.addInitScript(() => { delete window.WebAssembly; });
  const bare = await web.watch(await noWasm.newPage());
  await bare.goto(`${web.baseUrl}index.html`);
  const saysWasm = await cover(bare);
  console.log(`no WebAssembly: ${saysWasm}`);
  await bare.click('#start');
  if (!/WebAssembly/.test(saysWasm) || /click/.test(saysWasm) ||
      !await bare.isVisible('#start') || await bare.evaluate(() =>
        document.documentElement.dataset.started)) {
    fail('without WebAssembly the cover should say so and nothing start');
  }
  await noWasm.close();

  // No JavaScript: the cover's words are the <noscript> ones.
  const noScript = await web.browser.newContext({ javaScriptEnabled: false });
  const still = await noScript.newPage();
  await still.goto(`${web.baseUrl}index.html`);
  const saysScript = await cover(still);
  console.log(`no JavaScript: ${saysScript}`);
  if (!/needs JavaScript/.test(saysScript) || /click/.test(saysScript)) {
    fail('without JavaScript the cover should say that the game needs it');
  }
  await noScript.close();
});
