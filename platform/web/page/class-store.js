// SPDX-License-Identifier: GPL-3.0-or-later
// The files of a class, kept on the class server when the page is loaded
// from a class address (/c/CODE/): the score file by compare-and-swap on
// its version, each game and answer row sent once with an id of its own.
// While the server cannot be reached, rows and the score file wait in
// IndexedDB and go when it can. From any other address this does nothing
// and the page keeps its files in the browser.
'use strict';

window.zarnixClassStore = (() => {
  const address = location.pathname.match(/^\/c\/([A-Za-z0-9_-]{16,64})\//);
  if (!address) {
    return null;
  }
  const code = address[1];
  const dataFolder = '/data';
  const scorePath = dataFolder + '/ZARNIX.SCO';
  const rowFiles = [['ZARNIX.CSV', 'CSV'], ['ZARNIX.DAT', 'DAT']];
  const scoreSize = 1200;
  // The kit names the file as the game does, relative to the data folder.
  const isScoreFile = (path) => path.split('/').pop() === 'ZARNIX.SCO';
  const timeoutMs = 4000;
  const longestRetryMs = 15000;
  const fullDisk = 'the class server\'s disk is full';

  // ---- IndexedDB: the rows not yet sent, the score file as last seen ----
  function openDatabase() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open('zarnix-class-' + code, 1);
      request.onupgradeneeded = () => {
        request.result.createObjectStore('rows', { autoIncrement: true });
        request.result.createObjectStore('state');
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  function inStore(db, name, mode, work) {
    return new Promise((resolve, reject) => {
      const transaction = db.transaction(name, mode);
      let result;
      const request = work(transaction.objectStore(name));
      if (request) {
        request.onsuccess = () => { result = request.result; };
      }
      transaction.oncomplete = () => resolve(result);
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error);
    });
  }

  function randomId() {
    const bytes = new Uint8Array(16);
    crypto.getRandomValues(bytes);
    return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
  }

  async function call(path, options) {
    const controller = new AbortController();
    const timer = setTimeout(() => controller.abort(), timeoutMs);
    try {
      return await fetch(path, { ...options, cache: 'no-store', signal: controller.signal });
    } finally {
      clearTimeout(timer);
    }
  }

  function versionOf(response) {
    return (response.headers.get('ETag') || '"none"').replace(/^W\//, '').replace(/"/g, '');
  }

  async function fetchScore() {
    const response = await call('api/score');
    if (response.status !== 200 && response.status !== 204) {
      throw new Error('api/score: ' + response.status);
    }
    const bytes = response.status === 200 ? new Uint8Array(await response.arrayBuffer()) : null;
    return { bytes, version: versionOf(response) };
  }

  // ---- Merging a score file saved while the server was away ----
  // The tables and the roster are scrambled from byte 100 on, pair by pair.
  const plainSize = 100;
  const addend = (offset) => ((offset - plainSize) % 2 === 0 ? 43 : 61);
  const text = (bytes, from, length) => {
    let out = '';
    for (let at = from; at < from + length; ++at) {
      out += String.fromCharCode(at >= plainSize ? (bytes[at] - addend(at)) & 255 : bytes[at]);
    }
    return out;
  };
  const put = (bytes, from, value) => {
    for (let k = 0; k < value.length; ++k) {
      const at = from + k;
      const c = value.charCodeAt(k);
      bytes[at] = at >= plainSize ? (c + addend(at)) & 255 : c;
    }
  };
  const entryAt = (bytes, table, k) => text(bytes, 300 * table + 30 * k, 30);
  const entryScore = (entry) => parseInt(entry.slice(20), 10) || 0;

  // Theirs, with what mine changed since base: new table entries go in
  // where they rank, changed roster names and colours are mine.
  function mergeScores(base, mine, theirs) {
    if (!theirs || theirs.length !== scoreSize) {
      return mine;
    }
    const out = new Uint8Array(theirs);
    const same = (a, b, from, length) => a && text(a, from, length) === text(b, from, length);
    if (!same(base, mine, 93, 6)) {
      out.set(mine.subarray(93, 99), 93);
    }
    for (let slot = 0; slot < 10; ++slot) {
      const from = 100 + 20 * slot;
      if (!same(base, mine, from, 16) && (base || !text(theirs, from, 16).trim())) {
        put(out, from, text(mine, from, 16));
      }
    }
    for (let table = 1; table <= 3; ++table) {
      const entries = [];
      for (let k = 0; k < 10; ++k) {
        entries.push(entryAt(out, table, k));
      }
      const known = base ? [...Array(10).keys()].map((k) => entryAt(base, table, k)) : [];
      for (let k = 0; k < 10; ++k) {
        const entry = entryAt(mine, table, k);
        const seen = known.indexOf(entry);
        if (seen >= 0) {
          known.splice(seen, 1);
          continue;
        }
        const score = entryScore(entry);
        if (score <= 0 || entries.includes(entry)) {
          continue;
        }
        const place = entries.findIndex((e) => entryScore(e) < score);
        if (place >= 0) {
          entries.splice(place, 0, entry);
          entries.length = 10;
        }
      }
      entries.forEach((entry, k) => put(out, 300 * table + 30 * k, entry));
    }
    return out;
  }

  function makeStore(module, say) {
    const FS = module.FS;
    const device = randomId(); // this page's rows: device and sequence name each once
    let sequence = 0;          // rows this page took from the game
    let db = null;
    let queue = [];            // [key, row] not yet acknowledged, oldest first
    let version = 'none';      // of the server's score file this page last saw
    let pendingScore = null;   // { bytes, base } saved while the server was away
    let sending = false;
    let retryMs = 1000;
    let retryTimer = null;
    let stored = Promise.resolve();
    const problems = new Map();

    function showState() {
      const root = document.documentElement.dataset;
      root.classRows = String(sequence);
      root.classQueue = String(queue.length);
      root.classScore = pendingScore ? 'waiting' : 'saved';
    }

    // Only what is really lost is said: rows that wait are not.
    function problem(what, why) {
      if (why) {
        problems.set(what, what + ': ' + why);
      } else {
        problems.delete(what);
      }
      const shown = problems.get('scores are not being saved') || problems.values().next().value;
      document.title = shown ? 'Zarnix Math Games - ' + shown : 'Zarnix Math Games';
      if (shown) {
        say(shown);
      }
    }

    // IndexedDB's work in the order asked; a failure costs a warning.
    function keep(work) {
      const done = stored.then(() => (db ? work(db) : undefined));
      stored = done.catch((error) => {
        console.warn('zarnix: the class store cannot keep its files:', error);
      });
      return done.catch(() => undefined);
    }

    function keepScoreState() {
      return keep((d) => inStore(d, 'state', 'readwrite', (s) =>
        s.put({ version, pendingScore, bytes: readLocalScore() }, 'score')));
    }

    function readLocalScore() {
      try {
        return FS.readFile(scorePath);
      } catch (e) {
        return null;
      }
    }

    function writeLocalScore(bytes) {
      // Written into the file the game may hold open: an empty one is none.
      if (bytes) {
        FS.writeFile(scorePath, bytes);
      } else if (readLocalScore()) {
        FS.truncate(scorePath, 0);
      }
    }

    function retryLater() {
      if (!retryTimer) {
        retryTimer = setTimeout(() => {
          retryTimer = null;
          send();
        }, retryMs);
        retryMs = Math.min(retryMs * 2, longestRetryMs);
      }
    }

    // The score file saved while away goes over the server's, merged with
    // it where someone else saved meanwhile.
    async function sendPendingScore() {
      while (pendingScore) {
        const theirs = await fetchScore();
        const bytes = theirs.version === pendingScore.base ? pendingScore.bytes
          : mergeScores(pendingScore.baseBytes, pendingScore.bytes, theirs.bytes);
        const response = await call('api/score', {
          method: 'PUT', body: bytes, headers: { 'If-Match': '"' + theirs.version + '"' },
        });
        if (response.status === 507) {
          problem('scores are not being saved', fullDisk);
          return false;
        }
        if (response.status === 200) {
          version = versionOf(response);
          pendingScore = null;
          writeLocalScore(bytes);
          problem('scores are not being saved', '');
        } else if (response.status !== 412) {
          throw new Error('api/score: ' + response.status);
        }
      }
      await keepScoreState();
      return true;
    }

    async function sendRows() {
      while (queue.length > 0) {
        await stored; // the row's key in IndexedDB is known
        const [key, row] = queue[0];
        const response = await call('api/rows?file=' + row.file + '&device=' + row.device +
          '&seq=' + row.seq, { method: 'POST', body: row.bytes });
        if (response.status === 507) {
          problem(row.file === 'CSV' ? 'answers are not being recorded' : 'games are not being logged',
            fullDisk);
          return false;
        }
        if (response.status >= 500) {
          throw new Error('api/rows: ' + response.status);
        }
        if (response.status !== 200) {
          console.warn('zarnix: the class server refused a row:', await response.text());
        }
        problem(row.file === 'CSV' ? 'answers are not being recorded' : 'games are not being logged', '');
        queue.shift();
        showState();
        if (key !== null && key !== undefined) {
          await keep((d) => inStore(d, 'rows', 'readwrite', (s) => s.delete(key)));
        }
      }
      return true;
    }

    // One sender a page; the rows of earlier pages of this class go too.
    async function send() {
      if (sending) {
        return;
      }
      sending = true;
      try {
        const done = (await sendPendingScore()) && (await sendRows());
        retryMs = 1000;
        if (!done) {
          retryLater();
        }
      } catch (error) {
        // Rows wait for the server in IndexedDB; without it they wait only
        // while the page stays open.
        if (!db && queue.length > 0) {
          problem('answers are not being recorded', 'the class server cannot be reached');
        }
        retryLater();
      } finally {
        sending = false;
        showState();
      }
    }

    // A row the game appended: taken out of the local file (so the next
    // one comes with the file's head again, which the server keeps only
    // for an empty file) and queued.
    function takeRows() {
      for (const [name, file] of rowFiles) {
        const path = dataFolder + '/' + name;
        let bytes = null;
        try {
          bytes = FS.readFile(path);
          FS.unlink(path);
        } catch (e) {
          continue;
        }
        if (bytes.length === 0) {
          continue;
        }
        const row = { device, seq: ++sequence, file, bytes };
        const entry = [null, row];
        queue.push(entry);
        keep((d) => inStore(d, 'rows', 'readwrite', (s) => s.add(row))).then((key) => {
          entry[0] = key;
        });
      }
      showState();
    }

    return {
      async load() {
        FS.mkdir(dataFolder);
        try {
          db = await openDatabase();
          const rows = [];
          await inStore(db, 'rows', 'readonly', (s) => {
            const cursor = s.openCursor();
            cursor.onsuccess = () => {
              if (cursor.result) {
                rows.push([cursor.result.key, cursor.result.value]);
                cursor.result.continue();
              }
            };
          });
          queue = rows;
          const score = await inStore(db, 'state', 'readonly', (s) => s.get('score'));
          if (score) {
            version = score.version;
            pendingScore = score.pendingScore;
            writeLocalScore(score.bytes);
          }
        } catch (error) {
          db = null;
          console.warn('zarnix: no IndexedDB for the class store:', error);
        }
        try {
          await sendPendingScore();
          const now = await fetchScore();
          version = now.version;
          writeLocalScore(now.bytes);
          await keepScoreState();
        } catch (error) {
          console.warn('zarnix: the class server is away; playing on what this page kept');
        }
        showState();
        window.addEventListener('online', () => send());
        send();
      },
      changed() {
        takeRows();
        if (queue.length > 0) {
          send();
        }
      },
      settled: () => stored,
      async fileLocked(path) {
        if (!isScoreFile(path)) {
          return;
        }
        try {
          if (pendingScore && !(await sendPendingScore())) {
            return;
          }
          const now = await fetchScore();
          version = now.version;
          writeLocalScore(now.bytes);
        } catch (error) {
          // Away: the save merges with the file as this page last saw it.
        }
      },
      async fileSaved(path) {
        if (!isScoreFile(path)) {
          return true;
        }
        const bytes = readLocalScore();
        try {
          const response = await call('api/score', {
            method: 'PUT', body: bytes, headers: { 'If-Match': '"' + version + '"' },
          });
          if (response.status === 412) {
            return false; // someone saved first: read theirs, merge again
          }
          if (response.status === 200) {
            version = versionOf(response);
            problem('scores are not being saved', '');
            await keepScoreState();
            return true;
          }
          if (response.status === 507) {
            problem('scores are not being saved', fullDisk);
          }
        } catch (error) {
          // Away: it waits below.
        }
        if (!pendingScore) {
          const base = db ? await inStore(db, 'state', 'readonly', (s) => s.get('score'))
            .catch(() => null) : null;
          pendingScore = { bytes, base: version, baseBytes: base ? base.bytes : null };
        } else {
          pendingScore.bytes = bytes;
        }
        if (!db) {
          problem('scores are not being saved', 'the class server cannot be reached');
        }
        await keepScoreState();
        retryLater();
        showState();
        return true;
      },
    };
  }

  return {
    // In a class the answers are always recorded.
    commandLine(words) {
      return words.some((w) => /^\/D$/i.test(w)) ? words : words.concat(['/D']);
    },
    makeStore,
  };
})();
