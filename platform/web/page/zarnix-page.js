// The page around the program: the start overlay, the canvas, the keypad
// for touch screens, the voice on Web Audio, the files in IndexedDB with
// their downloads, the end screen and the error report. The program
// (zarnix.js, zarnix.wasm) reaches this through Module.page.
'use strict';

(() => {
  const dataFolder = '/data';
  const libraryPath = '/ZARNIX.LIB';
  const gameFiles = ['ZARNIX.SCO', 'ZARNIX.DAT', 'TEMP.PCX'];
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
  const commandLine = (new URLSearchParams(location.search).get('args') || '')
    .split(/\s+/).filter((word) => word.length > 0);

  // ---- Practise my facts (/P): on by its link, off by the same link again ----
  const practise = document.getElementById('practise');
  if (commandLine.some((word) => word.toUpperCase().includes('/P'))) {
    practise.textContent = 'Practise my facts: on';
    practise.setAttribute('aria-pressed', 'true');
    practise.href = '?';
  }

  // ---- Screen size: the largest 4:3 box the window has room for ----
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
    const devicePixels = Math.floor(Math.min(width, height * 4 / 3) * ratio / 4);
    const w = Math.max(devicePixels, 80) * 4 / ratio;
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
    event.currentTarget.blur();
    toggleFullScreen();
  });
  document.addEventListener('fullscreenchange', fitScreen);
  // The space bar and Enter are the game's: no control of the page keeps
  // the focus once used.
  const filesSummary = document.querySelector('#files summary');
  filesSummary.addEventListener('click', () => setTimeout(() => filesSummary.blur()));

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

  // ---- Waits: a timer, cut short by a key ----
  // The page's own timers wait at least 4 ms once they follow each other,
  // and a page in the background gets a timer a second or less. A worker's
  // timer, set afresh by each message, keeps its time: shorter waits and
  // waits in the background go there. Without a worker a short wait hands
  // the browser its turn through a message, which comes back at once.
  const timers = (() => {
    const pending = new Map();
    let next = 1;
    let worker = null;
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
        if (worker && (ms < 4 || document.visibilityState !== 'visible')) {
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

  // ---- Files: the data folder in IndexedDB ----
  let storageRefused = false;
  function refuseStorage(error) {
    if (!storageRefused) {
      storageRefused = true;
      console.warn('zarnix: files cannot be stored:', error);
      say(storageNotice);
    }
  }

  function makeStore(module) {
    let syncing = false;
    let again = false;
    let settled = Promise.resolve();
    let settle = null;
    const store = {
      load() {
        const FS = module.FS;
        FS.mkdir(dataFolder);
        FS.mount(module.IDBFS, {}, dataFolder);
        return new Promise((resolve) => {
          FS.syncfs(true, (error) => {
            if (error) {
              refuseStorage(error);
            }
            resolve();
          });
        });
      },
      changed() {
        if (syncing) {
          again = true;
          return;
        }
        syncing = true;
        document.documentElement.dataset.files = 'saving';
        settled = new Promise((resolve) => { settle = resolve; });
        module.FS.syncfs(false, (error) => {
          if (error) {
            refuseStorage(error);
          }
          syncing = false;
          if (again) {
            again = false;
            store.changed();
          } else {
            document.documentElement.dataset.files = storageRefused ? 'not kept' : 'saved';
            settle();
            showFiles(module);
          }
        });
      },
      settled: () => settled,
    };
    return store;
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
      event.currentTarget.blur();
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
      list.appendChild(item);
    }
  }

  // ---- The program ----
  let compiled = null; // the compiled zarnix.wasm, kept for the next game
  let running = null;  // the module of the game being played
  const library = fetch('ZARNIX.LIB').then((response) => {
    if (!response.ok) {
      throw new Error('ZARNIX.LIB: ' + response.status);
    }
    return response.arrayBuffer();
  });
  const wasm = WebAssembly.compileStreaming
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
  // drawn once, together; a page in the background draws nothing.
  const painter = {
    image: null, // the screen as the next display frame shows it
    dirty: null, // the part of it not drawn yet
    requested: false,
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
      if (!this.requested) {
        this.requested = true;
        requestAnimationFrame(() => this.draw());
      }
    },
    draw() {
      this.requested = false;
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
      }
    },
  };

  // The program is compiled, instantiated and given its library and the
  // data folder while the cover shows; the click only opens the voice and
  // runs it.
  function prepareProgram() {
    const waiter = makeWaiter();
    let module = null;
    let failure = null;
    const failedEarly = new Promise((resolve, reject) => { failure = reject; });
    const page = {
      waitForInput: (millis) => waiter.waitForInput(millis),
      wake: () => waiter.wake(),
      paint: (heap, pointer, width, x, y, w, h) => painter.paint(heap, pointer, width, x, y, w, h),
      tone: (f, start, length, now) => voice.tone(f, start, length, now),
      stopTones: () => voice.stop(),
      filesChanged: () => module.store.changed(),
      toggleFullScreen,
      programEnded: (status, why) => ended(module, status, why),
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
      module.store = makeStore(module);
      await module.store.load();
      return module;
    })()]);
    ready.catch(() => {});
    return { ready, module: () => module };
  }
  let prepared = prepareProgram();

  async function startProgram() {
    startCover.hidden = true;
    endedCover.hidden = true;
    voice.open();
    const program = prepared || prepareProgram();
    prepared = null;
    running = program.module();
    try {
      const module = await program.ready;
      running = module;
      module.FS.chdir(dataFolder);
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

  // ---- The start overlay: its gesture lets the sound play ----
  // The key or click that starts the game is not a key of the game.
  function startOnce(event) {
    if (running || startCover.hidden) {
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

  // ---- Loading a score file from another computer ----
  document.getElementById('load-score').addEventListener('change', async (event) => {
    const input = event.currentTarget;
    const file = input.files && input.files[0];
    input.value = '';
    input.blur();
    if (!file) {
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const target = running && running.FS ? running : null;
    if (!target) {
      say('Start the game first, then load the score file.');
      return;
    }
    target.FS.writeFile(dataFolder + '/ZARNIX.SCO', bytes);
    target.store.changed();
    await target.store.settled();
    say('ZARNIX.SCO loaded: the game starts again with it.');
    location.reload();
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
  letters.appendChild(backButton);
  const numbersButton = document.createElement('button');
  numbersButton.dataset.numbers = '';
  numbersButton.textContent = '123';
  letters.appendChild(numbersButton);
  keypad.addEventListener('pointerdown', (event) => {
    const button = event.target.closest('button');
    if (!button) {
      return;
    }
    event.preventDefault();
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
  });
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
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch((error) =>
      console.warn('zarnix: no offline copy:', error));
  }

  fitScreen();
})();
