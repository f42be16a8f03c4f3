// SPDX-License-Identifier: GPL-3.0-or-later
// The page's "Practise my facts" link starts the games with /D /P: a new
// player has nothing to practise yet, which the page's title says once the
// first problem is drawn; the same link turns it off again.
'use strict';
const { run, fail } = require('./support');

run(async (web) => {
  const page = await web.open();
  await page.click('#practise');
  await page.waitForFunction(() => location.search === '?args=/D%20/P');
  const label = (await page.textContent('#practise')).trim();
  if (label !== 'Practise my facts: on') {
    fail(`the link says "${label}" with /P on`);
  }
  await web.toMainMenu('ANN');
  await web.type(['ENTER']);
  await page.waitForTimeout(3000);
  await web.type(['SPACE']);
  await page.waitForTimeout(2000);
  await web.type(['ENTER']);
  const wanted = 'Zarnix Math Games - Practise my facts: nothing to practise yet for ANN';
  await page.waitForFunction((title) => document.title === title, wanted, { timeout: 30000 })
    .catch(() => page.title().then((title) => fail(`the title is "${title}"`)));
  console.log(`title: ${await page.title()}`);
  await page.click('#practise');
  await page.waitForFunction(() => location.search === '');
  if ((await page.textContent('#practise')).trim() !== 'Practise my facts') {
    fail('the link does not turn /P off');
  }
});
