// SPDX-License-Identifier: GPL-3.0-or-later
// The page's "Practise my facts" link starts the games with /D /P: a new
// player has nothing to practise yet, which the page's title says once the
// first problem is drawn; the same link turns it off again. The link keeps
// the address's options for scripts (the event log, the clock).
'use strict';
const { run, fail } = require('./support');

run(async (web) => {
  const page = await web.open();
  await page.click('#practise');
  await page.waitForFunction(() => new URLSearchParams(location.search).get('args') === '/D /P');
  const label = (await page.textContent('#practise')).trim();
  if (label !== 'Practise my facts: on') {
    fail(`the link says "${label}" with /P on`);
  }
  await web.toMainMenu('ANN', { args: ['/D', '/P'] });
  await web.type(['ENTER']);
  await web.waitForEvent('text', /PRESS SPACEBAR TO CONTINUE$/);
  await web.waitForIdle();
  await web.type(['SPACE']);
  await web.waitForEvent('picture', /^15\t/); // the levels
  await web.waitForIdle();
  await web.type(['ENTER']);
  const wanted = 'Zarnix Math Games - Practise my facts: nothing to practise yet for ANN';
  await page.waitForFunction((title) => document.title === title, wanted, { timeout: 30000 })
    .catch(() => page.title().then((title) => fail(`the title is "${title}"`)));
  console.log(`title: ${await page.title()}`);
  await page.click('#practise');
  await page.waitForFunction(() => !new URLSearchParams(location.search).has('args'));
  if ((await page.textContent('#practise')).trim() !== 'Practise my facts' ||
      !await page.evaluate(() => Array.isArray(window.zarnixEventLog))) {
    fail('the link does not turn /P off, keeping the event log');
  }
});
