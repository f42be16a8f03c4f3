// SPDX-License-Identifier: GPL-3.0-or-later
// Offline: after the first visit the service worker keeps the build in one
// cache named for it; a new build replaces that cache; with the network
// cut a reload still plays, the title and the player names as zarnix-sim
// shows them, and the manual is there.
'use strict';
const path = require('path');
const fs = require('fs');
const { run, sim, simFolder, firstTime, fail } = require('./support');

run(async (web) => {
  const folder = simFolder(web, 'sim');
  const probe = sim(web.build, folder, { keys: '', until: 3000 });
  const titlePictures = probe.filter((f) => f[1] === 'picture' && f[2] === '3');
  const waitStart = Number(titlePictures[titlePictures.length - 1][0]) + 5;
  const keys = `${waitStart} SPACE\n@"ANYWHERE!" +300 "ANN" ENTER\n`;
  const log = sim(web.build, folder, { keys, until: waitStart + 800 });
  const typedAt = firstTime(log, 'key', /^A$/);
  sim(web.build, folder, {
    keys, until: waitStart + 800,
    shots: [[waitStart - 1, 'title.png'], [typedAt - 10, 'names.png']],
  });

  const page = await web.open();
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const worker = path.join(web.served, 'sw.js');
  const build = /const build = '([^']+)'/.exec(fs.readFileSync(worker, 'utf8'))[1];
  const cacheOf = (id) => `zarnix ${web.baseUrl} ${id}`;
  const cachesNow = () => page.evaluate(() => caches.keys());
  const onlyCache = async (name) => {
    const names = await cachesNow();
    console.log(`caches: ${names.join(', ')}`);
    if (names.length !== 1 || names[0] !== name) {
      fail(`the caches should be ${name} alone`);
    }
  };
  await onlyCache(cacheOf(build));

  // A new build on the server: its worker takes over with a cache of its own.
  const next = '0123456789abcdef';
  fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(build, next));
  await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  // Looked at every frame until the old cache is gone, for 20 s at most.
  await page.evaluate(async (name) => {
    const until = performance.now() + 20000;
    for (;;) {
      const names = await caches.keys();
      if ((names.length === 1 && names[0] === name) || performance.now() > until) {
        return;
      }
      await new Promise((frame) => requestAnimationFrame(frame));
    }
  }, cacheOf(next));
  await onlyCache(cacheOf(next));

  await web.context.setOffline(true);
  await page.reload();
  await web.start();
  await web.waitForSim(probe, waitStart - 1);
  await web.waitForIdle();
  await web.same('title-offline', path.join(folder, 'title.png'));
  await web.type(['SPACE']);
  // The arrows of the names screen go round: all but them counts.
  await web.waitForSim(log, typedAt - 10, { ignored: /^text\t240\t136\t/ });
  await web.waitForIdle();
  await web.same('names-offline', path.join(folder, 'names.png'),
    { edit: ['-fill', 'black', '-draw', 'rectangle 204,132 300,150'] });
  const manual = await page.evaluate(async () => (await fetch('manual.html')).ok);
  if (!manual) {
    fail('the manual is not kept for offline use');
  }
});
