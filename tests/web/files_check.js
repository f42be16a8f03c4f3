// SPDX-License-Identifier: GPL-3.0-or-later
// The Files panel: a file brought from another computer is checked by
// the game's own reader (random bytes, a huge file, a file of another
// kind are refused and change nothing), asked for before it replaces the
// kept one, and the replaced one can be put back. The panel lists every
// file the game writes, the game's own first, in their order.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { run, sim, simFolder, fail } = require('./support');
const { titleWaitStart } = require('./climber_game');

run(async (web) => {
  // Two good score files, one with AMY and one with ZED, from zarnix-sim.
  const folder = simFolder(web, 'sim');
  const waitStart = titleWaitStart(sim(web.build, folder, { keys: '', until: 3000 }));
  const scoresOf = (name) => {
    sim(web.build, folder, {
      keys: `${waitStart} SPACE\n@"ANYWHERE!" +300 "${name}" ENTER\n`, until: waitStart + 900,
    });
    return fs.readFileSync(path.join(folder, 'ZARNIX.SCO'));
  };
  const amy = scoresOf('AMY');
  const zed = scoresOf('ZED');

  const page = await web.open();
  // Every question the page asks is answered from this list, in order.
  const answers = [];
  page.on('dialog', async (dialog) => {
    if (dialog.type() !== 'confirm' || answers.length === 0) {
      web.errors.push(`an unexpected ${dialog.type()}: ${dialog.message()}`);
      await dialog.dismiss();
      return;
    }
    const accept = answers.shift();
    console.log(`asked (${accept ? 'yes' : 'no'}): ${dialog.message()}`);
    await (accept ? dialog.accept() : dialog.dismiss());
  });
  const load = (name, buffer) =>
    page.setInputFiles('#load-score', { name, mimeType: 'application/octet-stream', buffer });
  const refused = async (name, buffer) => {
    await page.evaluate(() => { document.getElementById('notice').textContent = ''; });
    await load(name, buffer);
    await page.waitForFunction(() => /was not loaded/.test(
      document.getElementById('notice').textContent));
    console.log(`${name}: ${await page.textContent('#notice')}`);
  };
  const loadedAfresh = async (name, buffer) => {
    answers.push(true);
    await Promise.all([page.waitForEvent('load'), load(name, buffer)]);
    await web.start();
  };
  const stored = async (name, wanted) => {
    const bytes = await web.storedFile(name);
    if (wanted === null ? bytes !== null : !(bytes && bytes.equals(wanted))) {
      fail(`the stored ${name} is not what it should be`);
    }
  };

  await web.start();
  await refused('ZARNIX.SCO', crypto.randomBytes(1200));
  await refused('big.sco', crypto.randomBytes(10 * 1024 * 1024));
  await refused('ZARNIX.SCO', amy.subarray(0, 1199));
  await refused('scores.txt', amy);
  await refused('ZARNIX.CSV', amy);
  await stored('ZARNIX.SCO', null);

  // Asked, and told no: nothing changes (the answer reaches the page
  // before the look at its storage).
  answers.push(false);
  await Promise.all([page.waitForEvent('dialog', { timeout: 10000 })
    .catch(() => fail('the page did not ask before loading the score file')),
  load('ZARNIX.SCO', amy)]);
  await stored('ZARNIX.SCO', null);

  await loadedAfresh('amy.sco', amy);
  await stored('ZARNIX.SCO', amy);
  await loadedAfresh('ZARNIX.SCO', zed);
  await stored('ZARNIX.SCO', zed);
  await stored('ZARNIX.SCO.old', amy);

  // Put back: AMY's scores again, and no old copy left over.
  await page.click('#files summary');
  answers.push(true);
  await Promise.all([page.waitForEvent('load'),
    page.click('#file-list li[data-file="ZARNIX.SCO"] button:text("Put back the old scores")')]);
  await stored('ZARNIX.SCO', amy);
  await stored('ZARNIX.SCO.old', null);

  // Every file the game writes, in the panel in the game's order.
  const files = ['TEMP.PCX', 'ZARNIX.LOG', 'ZARNIX.DAT', 'ZARNIX.CSV', 'ZARNIX.SCO.bad'];
  for (const name of files) {
    await web.storeFile(name, Buffer.from(`${name}\n`));
  }
  await page.reload();
  await web.start();
  await web.fileKept('ZARNIX.SCO.bad');
  const listed = await page.$$eval('#file-list li', (items) => items.map((i) => i.dataset.file));
  console.log(`listed: ${listed.join(', ')}`);
  const order = ['ZARNIX.SCO', 'ZARNIX.CSV', 'ZARNIX.DAT', 'TEMP.PCX', 'ZARNIX.LOG',
    'ZARNIX.SCO.bad'];
  if (listed.join() !== order.join()) {
    fail(`the Files panel should list ${order.join(', ')}`);
  }
});
