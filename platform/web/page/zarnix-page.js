// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the program: the start overlay, the canvas, the keypad
// for touch screens, the voice on Web Audio, the files in IndexedDB with
// their downloads, the end screen and the error report. The program
// (zarnix.js, zarnix.wasm) reaches this through Module.page.
'use strict';

(() => {
  const dataFolder = '/data';
  const libraryPath = '/ZARNIX.LIB';
  // Every file the game writes, in the order the Files panel lists them.
  const gameFiles = ['ZARNIX.SCO', 'ZARNIX.CSV', 'ZARNIX.DAT', 'TEMP.PCX', 'ZARNIX.LOG',
    'ZARNIX.SCO.bad'];
  const storageNotice = 'This browser does not let the page keep files: ' +
    'the game plays, but names and scores will not be kept.';

  const canvas = document.getElementById('screen');
  const frame = document.getElementById('frame');
  const context = canvas.getContext('2d', { alpha: false });
  const startCover = document.getElementById('start');
  const endedCover = document.getElementById('ended');
  const failureText = document.getElementById('failure');
  const notice = document.getElementById('notice');

  // ---- The command line: index.html?args=/N%20/D ----
  const classStore = window.zarnixClassStore; // from a class address: its server
  const givenWords = (new URLSearchParams(location.search).get('args') || '')
    .split(/\s+/).filter((word) => word.length > 0);
  const commandLine = classStore ? classStore.commandLine(givenWords) : givenWords;

  // ---- The event log, for scripts that drive the page: index.html?eventlog ----
  // zarnix-sim's lines, on the page's clock, in window.zarnixEventLog.
  const scriptAsked = new URLSearchParams(location.search);
  const eventLogAsked = scriptAsked.has('eventlog');
  if (eventLogAsked) {
    window.zarnixEventLog = [];
  }
  // The program's clock N times as fast, for scripts that wait for the
  // game's moments: index.html?clock=N, a whole N from 1 to 8 (else 1).
  const clockAsked = scriptAsked.get('clock') || '';
  // The page's own links keep both, for a script that follows one.
  const scriptOptions = ['eventlog', 'clock'].filter((option) => scriptAsked.has(option))
    .map((option) => [option, scriptAsked.get(option)].filter(Boolean).map(encodeURIComponent)
      .join('='));
  const withScriptOptions = (query) => (scriptOptions.length === 0 ? query
    : `${query}${query === '?' ? '' : '&'}${scriptOptions.join('&')}`);

  // ---- What this browser lacks ----
  // Without WebAssembly the program cannot run: the cover says so instead
  // of calling for a click (without JavaScript its <noscript> does).
  const canRun = typeof WebAssembly === 'object' && typeof WebAssembly.instantiate === 'function';
  const call = document.getElementById('call');
  if (!canRun) {
    call.textContent = 'This browser cannot run the game: it has no WebAssembly, or it is ' +
      'turned off. A newer browser, or this one with WebAssembly on, plays it.';
    startCover.classList.add('cannot');
  }
  call.hidden = false;

  // ---- Practise my facts (/P): on by its link, off by the same link again ----
  const practise = document.getElementById('practise');
  if (commandLine.some((word) => word.toUpperCase().includes('/P'))) {
    practise.textContent = 'Practise my facts: on';
    practise.setAttribute('aria-pressed', 'true');
    practise.href = '?';
  }
  practise.href = withScriptOptions(practise.getAttribute('href'));

  // ---- Screen size: the largest 4:3 box the window has room for ----
  // At a whole multiple of the game's 320 columns where that fills most of
  // the room, so that every pixel is as wide as the others; else the
  // largest box in steps of four device pixels.
  const wholeShare = 0.8;
  function fitScreen() {
    const stage = document.getElementById('stage');
    const keypad = document.getElementById('keypad');
    let width = stage.clientWidth;
    let height = stage.clientHeight;
    if (!keypad.hidden) {
      if (width > height) {
        width -= keypad.offsetWidth + 12;
      } else {
        height -= keypad.offsetHeight + 12;
      }
    }
    const ratio = window.devicePixelRatio || 1;
    const room = Math.min(width, height * 4 / 3) * ratio;
    const times = Math.floor(room / 320);
    let w = Math.max(Math.floor(room / 4), 80) * 4 / ratio;
    frame.title = '';
    frame.dataset.scale = '';
    if (times >= 1 && times * 320 >= room * wholeShare) {
      w = times * 320 / ratio;
      frame.dataset.scale = String(times);
      if (times * 320 < room - 4) {
        frame.title = `The game's screen at ${times} times its size, so that every pixel is ` +
          'as wide as the others; a little more would make some wider than the rest.';
      }
    }
    frame.style.width = w + 'px';
    frame.style.height = (w * 3 / 4) + 'px';
  }
  window.addEventListener('resize', fitScreen);

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }
  document.getElementById('full-screen').addEventListener('click', (event) => {
    doneWith(event.currentTarget);
    toggleFullScreen();
  });
  document.addEventListener('fullscreenchange', fitScreen);
  // The bar's panels open one at a time, in the same place.
  const panels = [...document.querySelectorAll('#bar details')];
  for (const panel of panels) {
    const summary = panel.querySelector('summary');
    summary.addEventListener('click', () => setTimeout(() => doneWith(summary)));
    panel.addEventListener('toggle', () => {
      if (panel.open) {
        panels.filter((other) => other !== panel).forEach((other) => { other.open = false; });
      }
    });
  }

  function say(text) {
    notice.textContent = text;
    notice.hidden = false;
  }

  // ---- The voice: one square wave, tones placed on the program's clock ----
  // While nothing sounds or waits to sound, the audio context is suspended
  // (a running one keeps the browser's audio service busy); the next tone
  // resumes it and waits for it, with the tones that come meanwhile.
  const restAfterMillis = 1000;
  const maxWaitingTones = 256;
  const voice = {
    audio: null,
    gain: null,
    offset: null, // audio clock minus program clock, in seconds
    sounding: new Set(),
    waiting: [], // tones that came while the context was not running
    resting: null, // the timer that suspends the context
    open() {
      const AudioContext = window.AudioContext || window.webkitAudioContext;
      if (!AudioContext) {
        return;
      }
      if (!this.audio) {
        this.audio = new AudioContext();
        this.gain = this.audio.createGain();
        this.gain.gain.value = 0.08;
        this.gain.connect(this.audio.destination);
      }
      this.audio.resume().catch(() => {});
      this.restSoon();
    },
    tone(frequency, startMillis, soundMillis, nowMillis) {
      const audio = this.audio;
      if (!audio || audio.state === 'closed') {
        return;
      }
      this.stayAwake();
      if (audio.state !== 'running' || this.waiting.length > 0) {
        this.waiting.push({ frequency, startMillis, soundMillis, nowMillis, at: performance.now() });
        if (this.waiting.length > maxWaitingTones) {
          this.waiting.shift(); // a context that stays suspended (no sound allowed)
        } else if (this.waiting.length === 1) {
          audio.resume().then(() => this.placeWaiting(), () => {});
        }
        return;
      }
      this.place(frequency, startMillis, soundMillis, nowMillis);
    },
    // The program's clock has moved on while the context resumed.
    placeWaiting() {
      const tones = this.waiting;
      this.waiting = [];
      const now = performance.now();
      for (const t of tones) {
        this.place(t.frequency, t.startMillis, t.soundMillis, t.nowMillis + now - t.at);
      }
      this.restSoon();
    },
    place(frequency, startMillis, soundMillis, nowMillis) {
      const audio = this.audio;
      const audioNow = audio.currentTime;
      // The audio clock moves on in the steps its device takes, up to some
      // 20 ms: a voice that starts over starts that much ahead.
      const lead = 0.03;
      let start = this.offset === null ? -1 : this.offset + startMillis / 1000;
      if (start < audioNow - 0.03) {
        // The first tone, or the clocks drifted (the tab slept): start over,
        // with this tone whole even when it comes after its time.
        this.offset = audioNow + lead - Math.min(startMillis, nowMillis) / 1000;
        start = this.offset + startMillis / 1000;
      }
      const oscillator = audio.createOscillator();
      oscillator.type = 'square';
      oscillator.frequency.value = frequency;
      oscillator.connect(this.gain);
      oscillator.onended = () => {
        oscillator.disconnect();
        this.sounding.delete(oscillator);
        this.restSoon();
      };
      this.sounding.add(oscillator);
      oscillator.start(start);
      oscillator.stop(start + soundMillis / 1000);
    },
    stop() {
      for (const oscillator of this.sounding) {
        try {
          oscillator.stop();
        } catch (e) {
          // never started: nothing sounds
        }
        oscillator.disconnect();
      }
      this.sounding.clear();
      this.waiting = [];
      this.restSoon();
    },
    stayAwake() {
      clearTimeout(this.resting);
      this.resting = null;
    },
    // A suspended context's clock stands still: the next tone starts over.
    restSoon() {
      this.stayAwake();
      if (!this.audio || this.sounding.size > 0 || this.waiting.length > 0) {
        return;
      }
      this.resting = setTimeout(() => {
        this.resting = null;
        if (this.sounding.size === 0 && this.waiting.length === 0 &&
            this.audio.state === 'running') {
          this.offset = null;
          this.audio.suspend().catch(() => {});
        }
      }, restAfterMillis);
    },
  };

  // ---- The display's frames ----
  // Each frame of the display runs two callbacks: the first ends the waits
  // whose time has come by then (the program runs after it, and what it
  // paints goes into this frame), the second draws what was painted.
  const display = {
    wanted: false,
    inFrame: false,
    waits: new Set(),
    request() {
      if (!this.wanted) {
        this.wanted = true;
        requestAnimationFrame(() => this.wake());
        requestAnimationFrame(() => this.draw());
      }
    },
    wake() {
      this.wanted = false;
      this.inFrame = true;
      const now = performance.now();
      for (const wait of [...this.waits]) {
        if (now >= wait.deadline) {
          this.waits.delete(wait);
          wait.done();
        }
      }
      if (this.waits.size > 0) {
        this.request();
      }
    },
    draw() {
      this.inFrame = false;
      painter.draw();
    },
    // `done` in the first frame after `ms` from now.
    after(ms, done) {
      const wait = { deadline: performance.now() + ms, done };
      this.waits.add(wait);
      this.request();
      return () => this.waits.delete(wait);
    },
    // A hidden page gets no frames: its waits end, to wait again on timers.
    hidden() {
      const waits = [...this.waits];
      this.waits.clear();
      waits.forEach((wait) => wait.done());
    },
  };
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      display.hidden();
    }
  });

  // ---- Waits: a display frame or a timer, cut short by a key ----
  // A wait of about a frame or less ends in the display's first frame after
  // it: the program's clock takes the wait's own end (the page is at most a
  // frame late), and a screen it then draws shows in that frame. Longer
  // waits, and waits in the background, take a timer. The page's own
  // timers wait at least 4 ms once they follow each other, and a page in
  // the background gets a timer a second or less. A worker's timer, set
  // afresh by each message, keeps its time: waits in the background go
  // there. Without a worker a short wait hands the browser its turn
  // through a message, which comes back at once.
  const frameWaitMillis = 20;
  const timers = (() => {
    const pending = new Map();
    let next = 1;
    let worker; // made when first needed: it takes the page a few ms
    const workerTimer = () => {
      if (worker === undefined) {
        try {
          const source =
            'onmessage = (e) => setTimeout(() => postMessage(e.data.id), Math.ceil(e.data.ms));';
          worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
          worker.onmessage = (e) => {
            const done = pending.get(e.data);
            pending.delete(e.data);
            if (done) {
              done();
            }
          };
        } catch (e) {
          worker = null;
        }
      }
      return worker;
    };
    const channel = new MessageChannel();
    const yielded = [];
    channel.port1.onmessage = () => {
      const done = yielded.shift();
      if (done) {
        done();
      }
    };
    return {
      after(ms, done) {
        const visible = document.visibilityState === 'visible';
        if (visible && ms <= frameWaitMillis) {
          return display.after(ms, done);
        }
        if ((ms < 4 || !visible) && workerTimer()) {
          const id = next++;
          pending.set(id, done);
          worker.postMessage({ id, ms });
          return () => pending.delete(id);
        }
        if (ms < 4) {
          yielded.push(done);
          channel.port2.postMessage(0);
          return () => {
            const at = yielded.indexOf(done);
            if (at >= 0) {
              yielded.splice(at, 1);
            }
          };
        }
        // The browser cuts a timer's fraction of a millisecond off: rounded
        // up, the wait is over when it wakes, and needs no second short one.
        const id = setTimeout(done, Math.ceil(ms));
        return () => clearTimeout(id);
      },
    };
  })();

  function makeWaiter() {
    let wakeUp = null;
    let cancel = null;
    return {
      waitForInput(millis) {
        return new Promise((resolve) => {
          wakeUp = resolve;
          cancel = timers.after(millis, () => {
            wakeUp = null;
            resolve();
          });
        });
      },
      wake() {
        if (wakeUp) {
          const resolve = wakeUp;
          wakeUp = null;
          cancel();
          resolve();
        }
      },
    };
  }

  // ---- Files: the data folder in IndexedDB, shared by the page's tabs ----
  // Every other tab of this site keeps the same files, so every change of
  // a file goes the way the game's own change goes in a shared folder, one
  // tab at a time: the tabs' lock (Web Locks) -> the stored copy taken into
  // this program's folder (takeIn) -> the game's lock, re-read, merge and
  // write -> the files written stored -> the lock let go (keep). A store
  // for elsewhere (a class server) wraps takeIn and keep.
  let storageRefused = false;
  function refuseStorage(error) {
    if (!storageRefused) {
      storageRefused = true;
      console.warn('zarnix: files cannot be stored:', error);
      say(storageNotice);
    }
  }

  // The lock the tabs of this site take around a change of their files;
  // resolves to the function that lets it go. Without Web Locks, a lock of
  // this tab alone.
  const tabsLock = (() => {
    let last = Promise.resolve();
    return () => {
      if (navigator.locks && navigator.locks.request) {
        return new Promise((granted) => {
          navigator.locks.request('zarnix-files', () => new Promise((release) => granted(release)));
        });
      }
      const before = last;
      let release;
      last = new Promise((resolve) => { release = resolve; });
      return before.then(() => release);
    };
  })();

  function makeStore(module) {
    const FS = module.FS;
    const IDBFS = module.IDBFS;
    const storeName = IDBFS.DB_STORE_NAME;
    let database = null; // null: nothing is kept
    let held = 0;        // nested changes under this tab's hold
    let release = null;
    const written = new Set();
    let storing = 0;
    let settled = Promise.resolve();

    const fullPath = (path) => (path.startsWith('/') ? path : FS.cwd() + '/' + path)
      .replace(/\/\.\//g, '/');
    const kept = (path) => path.startsWith(dataFolder + '/');
    const openDatabase = () => new Promise((resolve, reject) => {
      IDBFS.getDB(dataFolder, (error, db) => (error ? reject(error) : resolve(db)));
    });
    // One request in a transaction of its own; resolves when it is done.
    const transact = (mode, ask) => new Promise((resolve, reject) => {
      const transaction = database.transaction([storeName], mode);
      const request = ask(transaction.objectStore(storeName));
      transaction.oncomplete = () => resolve(request && request.result);
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error);
    });
    const localEntry = (path) => new Promise((resolve, reject) => {
      IDBFS.loadLocalEntry(path, (error, entry) => (error ? reject(error) : resolve(entry)));
    });
    const localTime = (path) => {
      try {
        return FS.stat(path).mtime.getTime();
      } catch (e) {
        return null;
      }
    };

    // The stored copy of `path` in the folder, where it is newer there.
    async function pull(path) {
      if (!database || !kept(path)) {
        return;
      }
      const entry = await transact('readonly', (files) => files.get(path));
      if (!entry || !FS.isFile(entry.mode) || localTime(path) === entry.timestamp.getTime()) {
        return;
      }
      await new Promise((resolve, reject) => {
        IDBFS.storeLocalEntry(path, entry, (error) => (error ? reject(error) : resolve()));
      });
    }

    async function push(paths) {
      if (!database) {
        return;
      }
      const entries = [];
      for (const path of paths) {
        entries.push([path, localTime(path) === null ? null : await localEntry(path)]);
      }
      await transact('readwrite', (files) => {
        for (const [path, entry] of entries) {
          if (entry) {
            files.put(entry, path);
          } else {
            files.delete(path);
          }
        }
      });
    }

    // Storage that failed once is used no more: a stored copy older than
    // the folder's must never be taken in over it.
    function storageFailed(error) {
      database = null;
      refuseStorage(error);
    }

    function storeWritten(letGo) {
      const paths = [...written];
      written.clear();
      storing += 1;
      document.documentElement.dataset.files = 'saving';
      settled = push(paths).catch(storageFailed).then(() => {
        if (letGo) {
          letGo();
        }
        storing -= 1;
        if (storing === 0) {
          document.documentElement.dataset.files = database ? 'saved' : 'not kept';
          showFiles(module);
        }
      });
    }

    return {
      async load() {
        FS.mkdir(dataFolder);
        if (!window.indexedDB) {
          refuseStorage('this browser has no IndexedDB');
          return;
        }
        FS.mount(IDBFS, {}, dataFolder);
        try {
          database = await openDatabase();
          await new Promise((resolve, reject) => {
            FS.syncfs(true, (error) => (error ? reject(error) : resolve()));
          });
        } catch (error) {
          storageFailed(error);
        }
      },
      // Before the game's own lock and re-read of `path`.
      async takeIn(path) {
        held += 1;
        if (held === 1) {
          release = await tabsLock();
        }
        await pull(fullPath(path)).catch(storageFailed);
      },
      // The file at `path` is written (or gone).
      changed(path) {
        const full = fullPath(path);
        if (kept(full)) {
          written.add(full);
        }
        if (held === 0) {
          storeWritten(null);
        }
      },
      // After the game's write: what it wrote stored, then the lock let go.
      keep() {
        held -= 1;
        if (held > 0) {
          return;
        }
        const letGo = release;
        release = null;
        storeWritten(letGo);
      },
      // A change of the page's own (loading, putting back), beside the
      // game's: `change` runs under the tabs' lock with the stored copies
      // of `paths` in place, and what it wrote of them is stored.
      async change(paths, change) {
        const full = paths.map(fullPath);
        const letGo = await tabsLock();
        try {
          for (const path of full) {
            await pull(path);
          }
          change();
          await push(full);
        } catch (error) {
          storageFailed(error);
        } finally {
          letGo();
        }
      },
      settled: () => settled,
    };
  }

  function filesIn(module) {
    const FS = module.FS;
    const names = FS.readdir(dataFolder).filter((name) => {
      if (name === '.' || name === '..') {
        return false;
      }
      return FS.isFile(FS.stat(dataFolder + '/' + name).mode);
    });
    return names.sort((a, b) => {
      const rank = (n) => (gameFiles.indexOf(n) >= 0 ? gameFiles.indexOf(n) : gameFiles.length);
      return rank(a) - rank(b) || a.localeCompare(b);
    });
  }

  function download(bytes, name, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // A two-bit PCX (the capture) drawn with its header's colours, as a PNG.
  function pcxToPng(bytes, name) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const width = view.getUint16(8, true) - view.getUint16(4, true) + 1;
    const height = view.getUint16(10, true) - view.getUint16(6, true) + 1;
    const bytesPerLine = view.getUint16(66, true);
    const colours = [0, 1, 2, 3].map((i) => [bytes[16 + 3 * i], bytes[17 + 3 * i], bytes[18 + 3 * i]]);
    const picture = new ImageData(width, height);
    let at = 128;
    for (let y = 0; y < height; ++y) {
      const line = [];
      while (line.length < bytesPerLine && at < bytes.length) {
        let value = bytes[at++];
        let count = 1;
        if ((value & 0xC0) === 0xC0) {
          count = value & 0x3F;
          value = bytes[at++];
        }
        for (let i = 0; i < count; ++i) {
          line.push(value);
        }
      }
      for (let x = 0; x < width; ++x) {
        const pixel = (line[x >> 2] >> (6 - 2 * (x & 3))) & 3;
        const o = 4 * (y * width + x);
        picture.data.set([...colours[pixel], 255], o);
      }
    }
    const drawing = document.createElement('canvas');
    drawing.width = width;
    drawing.height = height;
    drawing.getContext('2d').putImageData(picture, 0, 0);
    drawing.toBlob((png) => download(png, name, 'image/png'), 'image/png');
  }

  function fileButton(label, onClick) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.addEventListener('click', (event) => {
      doneWith(event.currentTarget);
      onClick();
    });
    return button;
  }

  function showFiles(module) {
    const list = document.getElementById('file-list');
    list.textContent = '';
    let names = [];
    try {
      names = filesIn(module);
    } catch (e) {
      names = [];
    }
    if (names.length === 0) {
      const item = document.createElement('li');
      item.textContent = 'No files yet.';
      list.appendChild(item);
      return;
    }
    for (const name of names) {
      const path = dataFolder + '/' + name;
      const item = document.createElement('li');
      item.dataset.file = name;
      const size = module.FS.stat(path).size;
      item.append(`${name} (${size} bytes)`);
      item.appendChild(fileButton('Download', () =>
        download(module.FS.readFile(path), name, 'application/octet-stream')));
      if (/\.PCX$/i.test(name)) {
        item.appendChild(fileButton('As PNG', () =>
          pcxToPng(module.FS.readFile(path), name.replace(/\.PCX$/i, '.png'))));
      }
      if (names.includes(keptOld(name))) {
        const what = name === 'ZARNIX.SCO' ? 'the old scores' : 'the old ' + name;
        item.appendChild(fileButton('Put back ' + what, () => putBack(module, name)));
      }
      list.appendChild(item);
    }
  }

  // ---- The program ----
  let filesModule = null; // the latest program's, whose folder the Files panel shows
  let compiled = null; // the compiled zarnix.wasm, kept for the next game
  let running = null;  // the module of the game being played
  const library = fetch('ZARNIX.LIB').then((response) => {
    if (!response.ok) {
      throw new Error('ZARNIX.LIB: ' + response.status);
    }
    return response.arrayBuffer();
  });
  const wasm = !canRun ? Promise.reject(new Error('no WebAssembly')) : WebAssembly.compileStreaming
    ? WebAssembly.compileStreaming(fetch('zarnix.wasm'))
    : fetch('zarnix.wasm').then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b));
  wasm.then((module) => { compiled = module; }, () => {});

  function showEnd(status, failure) {
    const title = document.getElementById('ended-title');
    if (failure) {
      title.textContent = 'The program failed.';
      failureText.textContent = 'zarnix: ' + failure;
      failureText.hidden = false;
    } else {
      title.textContent = status === 0 ? 'The game has ended.' : 'The game stopped.';
      failureText.hidden = true;
    }
    endedCover.classList.toggle('report', status !== 0 && !failure);
    endedCover.hidden = false;
  }

  function ended(module, status, failure) {
    if (running !== module) {
      return;
    }
    running = null;
    voice.stop();
    // The next game reads the data folder once this one's files are stored.
    const stored = module.store ? module.store.settled() : Promise.resolve();
    stored.then(() => {
      if (!prepared && !failedOnce) {
        prepared = prepareProgram();
      }
      showEnd(status, failure);
    });
  }

  function failed(module, error) {
    failedOnce = true;
    const text = error && error.message ? error.message : String(error);
    ended(module, 3, 'the program failed: ' + text);
  }

  // ---- The canvas: frames drawn when the display shows its next ----
  // What the program hands over between two of the display's frames is
  // drawn once, together, in the next (or, handed over as the frame
  // begins, in this one); a page in the background draws nothing.
  const painter = {
    image: null, // the screen as the next display frame shows it
    dirty: null, // the part of it not drawn yet
    paint(heap, pointer, width, x, y, w, h) {
      if (!this.image || this.image.width !== width) {
        this.image = new ImageData(width, 200);
        this.dirty = null;
      }
      const rows = new Uint8Array(heap.buffer, pointer, w * h * 4);
      for (let row = 0; row < h; ++row) {
        this.image.data.set(rows.subarray(row * w * 4, (row + 1) * w * 4),
          ((y + row) * width + x) * 4);
      }
      const d = this.dirty;
      this.dirty = d ? { x0: Math.min(d.x0, x), y0: Math.min(d.y0, y), x1: Math.max(d.x1, x + w),
        y1: Math.max(d.y1, y + h) } : { x0: x, y0: y, x1: x + w, y1: y + h };
      if (!display.inFrame) {
        display.request();
      }
    },
    draw() {
      const d = this.dirty;
      if (!d) {
        return;
      }
      this.dirty = null;
      if (canvas.width !== this.image.width) {
        canvas.width = this.image.width;
        canvas.height = 200;
      }
      context.putImageData(this.image, 0, 0, d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0);
      if (!document.documentElement.dataset.firstFrame) {
        document.documentElement.dataset.firstFrame = String(performance.now());
        setTimeout(keepOffline);
      }
    },
  };

  // The program is compiled, instantiated and given its library and the
  // data folder while the cover shows, and its start rehearsed so that
  // the browser has compiled the code of it; the click only opens the
  // voice and runs it.
  function prepareProgram() {
    const waiter = makeWaiter();
    let module = null;
    let failure = null;
    const failedEarly = new Promise((resolve, reject) => { failure = reject; });
    const page = {
      waitForInput: (millis) => waiter.waitForInput(millis),
      wake: () => waiter.wake(),
      paint: (heap, pointer, width, x, y, w, h) => painter.paint(heap, pointer, width, x, y, w, h),
      tone: (f, start, length, now) => {
        if (!away.isAway()) {
          voice.tone(f, start, length, now);
        }
      },
      stopTones: () => voice.stop(),
      // The browser's store holds the tabs' lock around a change; a class
      // store has the server's versions instead.
      fileChangeBegins: (path) => (module.store.takeIn ? module.store.takeIn(path) : undefined),
      fileChanged: (path) => module.store.changed(path),
      fileChangeEnds: () => (module.store.keep ? module.store.keep() : undefined),
      fileLocked: (path) => (module.store.fileLocked ? module.store.fileLocked(path) : undefined),
      fileSaved: (path) => (module.store.fileSaved ? module.store.fileSaved(path) : true),
      playerLeft: () => away.takeDeparture(),
      toggleFullScreen,
      programEnded: (status, why) => ended(module, status, why),
      eventLog: eventLogAsked ? (line) => window.zarnixEventLog.push(line) : null,
      clockAsked,
    };
    const options = {
      page,
      noInitialRun: true,
      print: (line) => console.log(line),
      printErr: (line) => console.warn(line),
      onAbort: (what) => {
        failure(what);
        failed(module, what);
      },
      instantiateWasm(imports, done) {
        wasm.then((compiledModule) => WebAssembly.instantiate(compiledModule, imports))
          .then((instance) => done(instance), (error) => failure(error));
        return {};
      },
    };
    module = options;
    const ready = Promise.race([failedEarly, (async () => {
      module = await createZarnix(options);
      module.FS.writeFile(libraryPath, new Uint8Array(await library));
      module.store = classStore ? classStore.makeStore(module, say) : makeStore(module);
      await module.store.load();
      return module;
    })()]);
    ready.catch(() => {});
    const program = { ready, waiter, module: () => module };
    // Its start rehearsed in a task of its own, unless it has started.
    ready.then(() => setTimeout(() => {
      if (prepared === program) {
        module._zarnixRehearse();
      }
    }), () => {});
    return program;
  }
  let prepared = null; // made once the whole page is set up, below

  async function startProgram() {
    startCover.hidden = true;
    endedCover.hidden = true;
    voice.open();
    const program = prepared || prepareProgram();
    prepared = null;
    away.follow(program.waiter);
    running = program.module();
    try {
      const module = await program.ready;
      running = module;
      module.FS.chdir(dataFolder);
      filesModule = module;
      showFiles(module);
      document.documentElement.dataset.started = String(performance.now());
      module.callMain(commandLine);
    } catch (error) {
      failed(program.module(), error);
    }
  }

  // An error nobody caught ends the game with its report, never a frozen screen.
  window.addEventListener('error', (event) => {
    if (running) {
      failed(running, event.error || event.message);
    }
  });
  window.addEventListener('unhandledrejection', (event) => {
    if (running) {
      failed(running, event.reason);
    }
  });

  // ---- A player who leaves: a hidden tab, a window out of focus ----
  // The game gets the pause its P key gives (the away key it sets while a
  // game plays), and no tone sounds until the page is back in view; there
  // the child presses a key to go on, as after P.
  const away = (() => {
    let gone = false;
    let departed = false; // since the program last asked
    let waiter = null;
    const leave = () => {
      if (running && !gone) {
        gone = true;
        departed = true;
        voice.stop();
        if (waiter) {
          waiter.wake();
        }
      }
    };
    const comeBack = () => {
      gone = document.hidden;
      departed = departed && gone;
    };
    document.addEventListener('visibilitychange', () => (document.hidden ? leave() : comeBack()));
    window.addEventListener('blur', leave);
    window.addEventListener('focus', comeBack);
    return {
      isAway: () => gone,
      // Whether the player left since the game last asked and is still
      // away: a game that starts meanwhile pauses at once.
      takeDeparture() {
        const was = departed && gone;
        departed = false;
        return was;
      },
      follow(next) {
        waiter = next;
        gone = false;
        departed = false;
      },
    };
  })();

  // A reload or a close would drop the game being played: the browser asks.
  window.addEventListener('beforeunload', (event) => {
    if (running && !leavingOnPurpose) {
      event.preventDefault();
      event.returnValue = '';
    }
  });

  // ---- The page's controls from the keyboard ----
  // Keys are the game's while it has the focus (the page itself or its
  // screen). Tab there goes to the page's controls, whose keys are then
  // their own; Esc on a control gives the game the focus again. After a
  // click the focus goes back to the game, for the space bar and Enter.
  let pointerUsed = false;
  window.addEventListener('pointerdown', () => { pointerUsed = true; }, true);
  function doneWith(control) {
    if (pointerUsed) {
      control.blur();
    }
  }
  const gameHasFocus = () => [null, document.body, document.documentElement, canvas]
    .includes(document.activeElement);
  const barControls = () => [...document.querySelectorAll('#bar summary, #bar button, #bar a')]
    .filter((control) => control.offsetParent !== null);
  window.addEventListener('keydown', (event) => {
    pointerUsed = false;
    if (!event.isTrusted) {
      return; // the keypad's
    }
    if (!gameHasFocus()) {
      if (event.key === 'Escape') {
        event.preventDefault();
        canvas.focus();
      }
      event.stopImmediatePropagation();
      return;
    }
    if (event.key === 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey) {
      event.preventDefault();
      event.stopImmediatePropagation();
      const controls = barControls();
      controls[event.shiftKey ? controls.length - 1 : 0].focus();
    }
  }, true);

  // ---- The start overlay: its gesture lets the sound play ----
  // The key or click that starts the game is not a key of the game.
  function startOnce(event) {
    if (running || startCover.hidden || !canRun) {
      return;
    }
    event.preventDefault();
    event.stopImmediatePropagation();
    startProgram();
  }
  window.addEventListener('keydown', (event) => {
    if (!startCover.hidden && !event.ctrlKey && !event.metaKey &&
        !['Shift', 'Control', 'Alt', 'Meta', 'Tab'].includes(event.key)) {
      startOnce(event);
    }
  }, true);
  startCover.addEventListener('click', startOnce);

  // After a failure the page starts afresh, so nothing of the failed
  // program stays attached to it.
  let failedOnce = false;
  function playAgain(event) {
    if (running || endedCover.hidden) {
      return;
    }
    if (event) {
      event.preventDefault();
      event.stopImmediatePropagation();
    }
    if (failedOnce) {
      location.reload();
      return;
    }
    startProgram();
  }
  document.getElementById('again').addEventListener('click', playAgain);
  window.addEventListener('keydown', (event) => {
    if (!endedCover.hidden && (event.key === 'Enter' || event.key === ' ')) {
      playAgain(event);
    }
  }, true);

  // ---- The screen as a picture: a certificate saved or printed ----
  // At 1600 x 1200, five device pixels a column and six a row of the
  // 320 x 200 screen: 4:3 in whole pixels.
  function screenPicture() {
    const picture = document.createElement('canvas');
    picture.width = 1600;
    picture.height = 1200;
    const drawing = picture.getContext('2d');
    drawing.imageSmoothingEnabled = false;
    drawing.drawImage(canvas, 0, 0, picture.width, picture.height);
    return picture;
  }
  document.getElementById('save-screen').addEventListener('click', (event) => {
    doneWith(event.currentTarget);
    screenPicture().toBlob((png) => download(png, 'zarnix-screen.png', 'image/png'), 'image/png');
  });
  document.getElementById('print-screen').addEventListener('click', (event) => {
    doneWith(event.currentTarget);
    const printed = document.getElementById('printed');
    printed.onload = () => window.print();
    printed.src = screenPicture().toDataURL('image/png');
  });

  // ---- Loading a file from another computer ----
  // Checked by the game's own reader, asked before it replaces anything;
  // the file it replaces is kept as NAME.old, which "Put back" restores.
  const loadable = { sco: 'ZARNIX.SCO', csv: 'ZARNIX.CSV', dat: 'ZARNIX.DAT' };
  const loadLimit = 64 * 1024 * 1024;
  const keptOld = (name) => name + '.old';
  let leavingOnPurpose = false;
  function startAfresh() {
    leavingOnPurpose = true;
    location.reload();
  }

  // Why the game cannot take `bytes` as its file `name`; '' when it can.
  function whyNotUsable(module, name, bytes) {
    const text = module.UTF8ToString;
    const namePointer = module._malloc(name.length + 1);
    const bytesPointer = module._malloc(Math.max(bytes.length, 1));
    try {
      module.HEAPU8.set([...name].map((c) => c.charCodeAt(0)).concat(0), namePointer);
      module.HEAPU8.set(bytes, bytesPointer);
      const answer = module._zarnixWhyNotUsableAs(namePointer, bytesPointer, bytes.length);
      const why = answer ? text(answer) : 'the game has no room to read it';
      module._free(answer);
      return why;
    } finally {
      module._free(namePointer);
      module._free(bytesPointer);
    }
  }

  function readable(path, FS) {
    try {
      return FS.isFile(FS.stat(path).mode);
    } catch (e) {
      return false;
    }
  }

  // The page's own change of the files at `paths`: under the tabs' lock in
  // the browser's store; a class store takes it as it takes the game's.
  async function changeFiles(module, paths, change) {
    const store = module.store;
    if (store.change) {
      await store.change(paths, change);
      return;
    }
    change();
    paths.forEach((path) => store.changed(path));
    await store.settled();
  }

  async function loadFile(file) {
    const module = filesModule;
    if (!module) {
      say('Start the game first, then load the file.');
      return;
    }
    const extension = (/\.([a-z]+)$/i.exec(file.name) || [])[1];
    const name = loadable[(extension || '').toLowerCase()];
    if (!name) {
      say(`${file.name} was not loaded: the game keeps only ZARNIX.SCO, ZARNIX.CSV and ZARNIX.DAT.`);
      return;
    }
    const why = file.size > loadLimit ? 'it is far too large'
      : whyNotUsable(module, name, new Uint8Array(await file.arrayBuffer()));
    if (why) {
      say(`${file.name} was not loaded: ${why}. The game's ${name} is as it was.`);
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const path = dataFolder + '/' + name;
    const kept = readable(path, module.FS)
      ? ` The ${name} it replaces is kept: "Put back" in Files brings it back.` : '';
    if (!window.confirm(`Put ${file.name} in place of the game's ${name} in this browser? ` +
        `The game starts again with it.${kept}`)) {
      return;
    }
    await changeFiles(module, [path, keptOld(path)], () => {
      if (readable(path, module.FS)) {
        module.FS.writeFile(keptOld(path), module.FS.readFile(path));
      }
      module.FS.writeFile(path, bytes);
    });
    say(`${name} loaded: the game starts again with it.`);
    startAfresh();
  }

  async function putBack(module, name) {
    const path = dataFolder + '/' + name;
    if (!window.confirm(`Put the old ${name} back in place of the one the game keeps now?`)) {
      return;
    }
    await changeFiles(module, [path, keptOld(path)], () => {
      if (readable(keptOld(path), module.FS)) {
        module.FS.writeFile(path, module.FS.readFile(keptOld(path)));
        module.FS.unlink(keptOld(path));
      }
    });
    say(`The old ${name} is back: the game starts again with it.`);
    startAfresh();
  }

  document.getElementById('load-score').addEventListener('change', async (event) => {
    const input = event.currentTarget;
    const file = input.files && input.files[0];
    input.value = '';
    doneWith(input);
    if (file) {
      await loadFile(file);
    }
  });

  // ---- The keypad of a touch screen ----
  const keypad = document.getElementById('keypad');
  function pressKey(key) {
    const code = /^[A-Z]$/.test(key) ? 'Key' + key : (/^[0-9]$/.test(key) ? 'Digit' + key : key);
    window.dispatchEvent(new KeyboardEvent('keydown', { key, code, bubbles: true, cancelable: true }));
    window.dispatchEvent(new KeyboardEvent('keyup', { key, code, bubbles: true, cancelable: true }));
  }
  const letters = document.getElementById('letter-keys');
  for (const letter of 'ABCDEFGHIJKLMNOPQRSTUVWXYZ') {
    const button = document.createElement('button');
    button.dataset.key = letter;
    button.textContent = letter;
    letters.appendChild(button);
  }
  const backButton = document.createElement('button');
  backButton.dataset.key = 'Backspace';
  backButton.textContent = '\u232b';
  backButton.setAttribute('aria-label', 'Backspace');
  letters.appendChild(backButton);
  const numbersButton = document.createElement('button');
  numbersButton.dataset.numbers = '';
  numbersButton.textContent = '123';
  numbersButton.setAttribute('aria-label', 'Numbers and arrows');
  letters.appendChild(numbersButton);
  // A key pressed from the keyboard or a screen reader: a click of its own.
  keypad.addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (button && event.detail === 0) {
      tapKey(button, event);
    }
  });
  // A tapped key leaves the focus where it was, with the game.
  keypad.addEventListener('mousedown', (event) => event.preventDefault());
  keypad.addEventListener('pointerdown', (event) => {
    const button = event.target.closest('button');
    if (button) {
      event.preventDefault();
      tapKey(button, event);
    }
  });
  function tapKey(button, event) {
    if (button.hasAttribute('data-letters') || button.hasAttribute('data-numbers')) {
      const showLetters = button.hasAttribute('data-letters');
      letters.hidden = !showLetters;
      document.getElementById('main-keys').hidden = showLetters;
      fitScreen();
      return;
    }
    button.classList.add('down');
    setTimeout(() => button.classList.remove('down'), 120);
    if (!startCover.hidden) {
      startOnce(event);
      return;
    }
    pressKey(button.dataset.key);
  }
  function useTouch() {
    if (keypad.hidden) {
      keypad.hidden = false;
      document.body.classList.add('touch');
      fitScreen();
    }
  }
  if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) {
    useTouch();
  }
  window.addEventListener('touchstart', useTouch, { passive: true });

  // ---- Offline: the service worker keeps this build's files ----
  // Once the game has drawn its first frame, or a second after the page
  // has loaded: its fetching of the whole build vies with the page's start.
  let offlineAsked = false;
  function keepOffline() {
    if (offlineAsked || !('serviceWorker' in navigator)) {
      return;
    }
    offlineAsked = true;
    navigator.serviceWorker.register('sw.js').catch((error) =>
      console.warn('zarnix: no offline copy:', error));
  }
  const offlineSoon = () => setTimeout(keepOffline, 1000);
  if (document.readyState === 'complete') {
    offlineSoon();
  } else {
    window.addEventListener('load', offlineSoon);
  }

  fitScreen();
  prepared = prepareProgram();
})();
