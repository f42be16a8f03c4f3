// SPDX-License-Identifier: GPL-3.0-or-later
// The offline copy behind a server that says nothing of caching (no
// Cache-Control, an old Last-Modified: the browser's HTTP cache holds the
// files as fresh for days): a new build's service worker still keeps the
// new files, and two builds in two folders of one site keep their caches
// side by side, each new build replacing only its own folder's.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { run, fail } = require('./support');

// The site: the build in a/ and b/, served as a plain file server does.
function serveSite(root) {
  const modified = new Date(Date.now() - 30 * 24 * 3600 * 1000).toUTCString();
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (name.endsWith('/')) {
      name += 'index.html';
    }
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Last-Modified': modified });
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

run(async (web) => {
  const site = path.join(web.out, 'site');
  for (const folder of ['a', 'b']) {
    fs.cpSync(web.served, path.join(site, folder), { recursive: true });
  }
  const worker = (folder) => path.join(site, folder, 'sw.js');
  const buildOf = (folder) => /const build = '([^']+)'/.exec(fs.readFileSync(worker(folder), 'utf8'))[1];
  const newBuild = (folder, id) => {
    fs.writeFileSync(worker(folder), fs.readFileSync(worker(folder), 'utf8')
      .replace(buildOf(folder), id));
  };
  // b/ holds another build than a/.
  newBuild('b', 'bbbbbbbbbbbbbbbb');
  const server = await serveSite(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  try {
    const page = web.watch(await web.context.newPage());
    const installed = async (folder) => {
      await page.goto(`${base}${folder}/index.html`);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      return page.evaluate(() => caches.keys());
    };
    const cachesOf = (names, id) => names.filter((name) => name.includes(id));
    const aBuild = buildOf('a');
    await installed('a');
    const both = await installed('b');
    console.log(`caches with both folders: ${both.join(' | ')}`);
    if (cachesOf(both, aBuild).length !== 1 || cachesOf(both, 'bbbbbbbbbbbbbbbb').length !== 1) {
      fail('the build in b/ took away the cache of the one in a/');
    }

    // A new build in a/, whose page the HTTP cache still holds.
    await installed('a');
    const marker = '// the new build of a/';
    fs.appendFileSync(path.join(site, 'a', 'zarnix-page.js'), `\n${marker}\n`);
    newBuild('a', 'aaaaaaaaaaaaaaaa');
    // The new worker is activated once its cache has replaced the old one.
    const activated = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      const worker = registration.installing || registration.waiting || registration.active;
      const settled = new Promise((resolve) => {
        const look = () => {
          if (['activated', 'redundant'].includes(worker.state)) {
            resolve(worker.state === 'activated');
          }
        };
        worker.addEventListener('statechange', look);
        look();
      });
      return Promise.race([settled, new Promise((resolve) => setTimeout(resolve, 30000, false))]);
    });
    if (!activated) {
      fail('a/\'s new build was never activated');
    }
    const names = await page.evaluate(() => caches.keys());
    console.log(`caches after a/'s new build: ${names.join(' | ')}`);
    if (cachesOf(names, 'aaaaaaaaaaaaaaaa').length !== 1 || cachesOf(names, aBuild).length !== 0 ||
        cachesOf(names, 'bbbbbbbbbbbbbbbb').length !== 1) {
      fail('a/\'s new build should replace a/\'s cache alone');
    }
    const kept = await page.evaluate(async (name) => {
      const cache = await caches.open(name);
      return (await cache.match('zarnix-page.js')).text();
    }, cachesOf(names, 'aaaaaaaaaaaaaaaa')[0]);
    if (!kept.includes(marker)) {
      fail('the new build\'s cache holds the old zarnix-page.js from the HTTP cache');
    }
  } finally {
    server.close();
  }
});
