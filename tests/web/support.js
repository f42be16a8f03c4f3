// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the checks of the web build: the build served on 127.0.0.1 on
// a free port, headless Chromium driven through playwright-core with a
// fresh profile, zarnix-sim for the reference screens, and ImageMagick to
// compare the canvas with them. A check calls `run(async (web) => ...)`.
// The page is opened with its event log (zarnix-sim's lines, and `shown`
// for every frame painted, `idle` when the program found no key waiting),
// which the checks wait on: waitForEvent, waitForSim, waitForIdle. Its
// clock runs `clockRate` times as fast (`?clock=N`): the checks wait for
// the game's moments, never for a time, so they pass at any rate.
'use strict';
const { execFileSync, spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const skipped = 77;

// The rate of the program's clock in the checks' pages, unless a check
// asks for its own: $ZARNIX_WEB_CLOCK, else 4 (1 is the browser's pace).
const defaultClockRate = Number(process.env.ZARNIX_WEB_CLOCK || 4);

function skip(reason) {
  console.log(`SKIP: ${reason}`);
  process.exit(skipped);
}

function fail(message) {
  throw new Error(message);
}

function findOnPath(name) {
  for (const folder of (process.env.PATH || '').split(':')) {
    const candidate = path.join(folder, name);
    if (folder && fs.existsSync(candidate)) {
      return candidate;
    }
  }
  return null;
}

// The browser: $ZARNIX_CHROMIUM, else chromium on the PATH.
function chromiumPath() {
  return process.env.ZARNIX_CHROMIUM || findOnPath('chromium') || findOnPath('chromium-browser');
}

function loadPlaywright() {
  try {
    return require(path.join(__dirname, 'node_modules', 'playwright-core'));
  } catch (e) {
    return null;
  }
}

const chromiumFlags = ['--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// Runs zarnix-sim in `folder` with a key script given as text; `fresh`
// removes the game's files of an earlier run first.
function sim(build, folder, { keys, seed = 1, until, shots = [], args = [], fresh = true }) {
  if (fresh) {
    for (const name of fs.readdirSync(folder)) {
      if (/^(ZARNIX\.|TEMP\.PCX)/.test(name)) {
        fs.rmSync(path.join(folder, name));
      }
    }
  }
  fs.writeFileSync(path.join(folder, 'run.keys'), keys);
  const options = ['--seed', String(seed), '--keys', 'run.keys', '--log', 'sim.log',
    '--until', String(until), '--exe', path.join(build, 'zarnix')];
  for (const [time, file] of shots) {
    options.push('--shot', `${time}:${file}`);
  }
  const result = spawnSync(path.join(build, 'zarnix-sim'), [...options, '--', ...args],
    { cwd: folder, encoding: 'utf8' });
  if (result.status !== 0) {
    fail(`zarnix-sim failed (${result.status}): ${result.stderr}`);
  }
  return fs.readFileSync(path.join(folder, 'sim.log'), 'utf8').split('\n')
    .filter((line) => line.length > 0).map((line) => line.split('\t'));
}

// The time (hundredths) of the first log line of `kind` whose last field
// matches `pattern`.
function firstTime(log, kind, pattern) {
  const line = log.find((fields) => fields[1] === kind && pattern.test(fields[fields.length - 1]));
  if (!line) {
    fail(`zarnix-sim never logged ${kind} ${pattern}`);
  }
  return Number(line[0]);
}

// What zarnix-sim's log shows by virtual time `time`: how many keys it had
// taken, the last line after them other than a note, and how often that
// line came since them. `ignored` leaves out lines that the clock changes.
function simStateAt(log, time, ignored = null) {
  let keys = 0;
  let counts = new Map();
  let last = null;
  for (const fields of log) {
    if (Number(fields[0]) > time) {
      break;
    }
    const [, kind] = fields;
    if (kind === 'key') {
      keys += 1;
      counts = new Map();
      last = null;
    } else if (!['note', 'stop', 'exit'].includes(kind)) {
      const line = fields.slice(1).join('\t');
      if (!ignored || !ignored.test(line)) {
        counts.set(line, (counts.get(line) || 0) + 1);
        last = line;
      }
    }
  }
  return { keys, last, count: last === null ? 0 : counts.get(last) };
}

// In the page: the number (from 1) of the `count`-th line of the event log
// after line `after` whose kind is `kind` and whose fields after it match
// `source` (a regular expression), or 0 while there is none.
function loggedLine({ after, kind, source, count }) {
  const log = window.zarnixEventLog || [];
  const pattern = new RegExp(source);
  let found = 0;
  for (let i = after; i < log.length; ++i) {
    const fields = log[i].split('\t');
    if (fields[1] === kind && pattern.test(fields.slice(2).join('\t')) && ++found === count) {
      return i + 1;
    }
  }
  return 0;
}

// In the page: the first line after `after` that one of `wanted` (kind and
// source each) matches, as [its number, the index of that one], or null.
function firstLogged({ after, wanted }) {
  const log = window.zarnixEventLog || [];
  const patterns = wanted.map(({ kind, source }) => [kind, new RegExp(source)]);
  for (let i = after; i < log.length; ++i) {
    const fields = log[i].split('\t');
    const rest = fields.slice(2).join('\t');
    const which = patterns.findIndex(([kind, pattern]) => fields[1] === kind && pattern.test(rest));
    if (which >= 0) {
      return [i + 1, which];
    }
  }
  return null;
}

// The PNG `file` at the screen's own size (`size`) with `edit`, more
// convert arguments (a crop, a mask), applied, as the PNG `out`: the form
// two screens are compared in.
function asScreen(file, size, edit, out) {
  execFileSync('convert', [file, '-filter', 'point', '-resize', `${size}!`, ...edit, '+repage',
    out]);
  return out;
}

// The number of pixels that differ between two PNGs of the same size.
function differingPixels(one, other) {
  const result = spawnSync('compare', ['-metric', 'AE', one, other, 'null:'], { encoding: 'utf8' });
  return Number(result.stderr.trim().split(/\s/)[0]);
}

// In the page: the canvas as the display showed it at each of its frames
// for `millis` ms, every picture once (PNG data URLs), at most `most`.
function framesShown({ millis, most }) {
  const canvas = document.getElementById('screen');
  const frames = new Set();
  const until = performance.now() + millis;
  return new Promise((resolve) => {
    setTimeout(() => resolve([...frames]), millis + 100); // a page the display does not show
    const look = () => {
      frames.add(canvas.toDataURL());
      if (performance.now() >= until || frames.size >= most) {
        resolve([...frames]);
      } else {
        requestAnimationFrame(look);
      }
    };
    requestAnimationFrame(look);
  });
}

// The sim's key names as the browser's keys.
const browserKeys = {
  SPACE: 'Space', ENTER: 'Enter', ESC: 'Escape', UP: 'ArrowUp', DOWN: 'ArrowDown',
  LEFT: 'ArrowLeft', RIGHT: 'ArrowRight', BKSP: 'Backspace', TAB: 'Tab', F1: 'F1',
};

// In the page: whether the canvas shows the RGB bytes `wanted` in a rect.
function canvasShows({ wanted, x, y, w, h }) {
  const canvas = document.getElementById('screen');
  if (canvas.width !== 320) {
    return false;
  }
  const got = canvas.getContext('2d').getImageData(x, y, w, h).data;
  for (let i = 0, j = 0; i < w * h; ++i, j += 3) {
    if (got[4 * i] !== wanted[j] || got[4 * i + 1] !== wanted[j + 1] ||
        got[4 * i + 2] !== wanted[j + 2]) {
      return false;
    }
  }
  return true;
}

// In the page: the stored copy of the data folder's file `name` (the
// database the page's IDBFS keeps), as bytes, or null; with `bytes`, that
// copy replaced first.
function storedInPage({ name, bytes }) {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open('/data', 21);
    request.onupgradeneeded = () => {
      request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
    };
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const files = db.transaction(['FILE_DATA'], 'readwrite').objectStore('FILE_DATA');
      const key = `/data/${name}`;
      if (bytes) {
        files.put({ timestamp: new Date(), mode: 0o100666, contents: new Uint8Array(bytes) }, key);
      }
      const get = files.get(key);
      get.onsuccess = () => {
        db.close();
        resolve(get.result ? Array.from(get.result.contents) : null);
      };
      get.onerror = () => reject(get.error);
    };
  });
}

// In the page: how many times it has stored what the game wrote since
// first asked.
function countSaves() {
  if (window.zarnixSaves === undefined) {
    window.zarnixSaves = 0;
    new MutationObserver(() => {
      if (document.documentElement.dataset.files === 'saved') {
        window.zarnixSaves += 1;
      }
    }).observe(document.documentElement, { attributes: true, attributeFilter: ['data-files'] });
  }
  return window.zarnixSaves;
}

// In the page: whether the canvas shows the RGB block `wanted` (w x h)
// with its top left corner anywhere in `within` ([x0, y0, x1, y1]).
function canvasFinds({ wanted, w, h, within: [x0, y0, x1, y1] }) {
  const canvas = document.getElementById('screen');
  if (canvas.width !== 320) {
    return false;
  }
  const got = canvas.getContext('2d').getImageData(0, 0, 320, 200).data;
  const at = (x, y, i, j) => {
    const o = 4 * ((y + j) * 320 + x + i);
    const k = 3 * (j * w + i);
    return got[o] === wanted[k] && got[o + 1] === wanted[k + 1] && got[o + 2] === wanted[k + 2];
  };
  for (let y = y0; y <= y1; ++y) {
    for (let x = x0; x <= x1; ++x) {
      let same = true;
      for (let j = 0; j < h && same; ++j) {
        for (let i = 0; i < w && same; ++i) {
          same = at(x, y, i, j);
        }
      }
      if (same) {
        return true;
      }
    }
  }
  return false;
}

class Web {
  constructor(playwright, browser, context, baseUrl, out, build, clockRate = defaultClockRate) {
    this.playwright = playwright;
    this.clockRate = clockRate;
    this.browser = browser;
    this.context = context;
    this.baseUrl = baseUrl;
    this.out = out;
    this.build = build;
    this.errors = [];
    this.page = null;
    this.seen = 0; // the number of the event log's line last awaited
  }

  watch(page) {
    page.on('load', () => {
      this.seen = 0;
      this.started = false;
    });
    page.on('console', (message) => {
      if (message.type() === 'error') {
        this.errors.push(`console: ${message.text()}`);
      }
    });
    page.on('pageerror', (error) => this.errors.push(`page error: ${error.message}`));
    return page;
  }

  async open(query = '') {
    this.page = this.page || this.watch(await this.context.newPage());
    const clock = this.clockRate === 1 ? '' : `&clock=${this.clockRate}`;
    const withLog = `${query ? `${query}&` : '?'}eventlog${clock}`;
    await this.page.goto(`${this.baseUrl}index.html${withLog}`);
    this.seen = 0;
    this.started = false;
    return this.page;
  }

  // Waits until the page's event log has a line of `kind` whose fields
  // after it match `pattern` (the `count`-th such after line `after`, the
  // line last awaited); returns its number and makes it the last awaited.
  async waitForEvent(kind, pattern = /(?:)/, { after = this.seen, count = 1,
    timeout = 60000 } = {}) {
    try {
      const handle = await this.page.waitForFunction(loggedLine,
        { after, kind, source: pattern.source, count }, { polling: 'raf', timeout });
      this.seen = await handle.jsonValue();
    } catch (error) {
      await this.canvasShot(`no-${kind}`).catch(() => {});
      fail(`the page never logged ${kind} ${pattern} (${error.message.split('\n')[0]})`);
    }
    return this.seen;
  }

  // Waits until the program in the page has taken the keys zarnix-sim took
  // by virtual `time` in `log` (from sim()), drawn what it drew after the
  // last of them, and painted that.
  async waitForSim(log, time, { ignored = null } = {}) {
    const { keys, last, count } = simStateAt(log, time, ignored);
    if (keys > 0) {
      await this.waitForEvent('key', /(?:)/, { after: 0, count: keys });
    }
    if (last !== null) {
      const [kind, ...fields] = last.split('\t');
      const exact = fields.join('\t').replace(/[\\^$.*+?()[\]{}|]/g, '\\$&');
      await this.waitForEvent(kind, new RegExp(`^${exact}$`), { count });
    }
    await this.waitForEvent('shown');
  }

  // Waits for the first of the events `wanted` ([kind, pattern] each) after
  // the line last awaited, for at most `timeout` ms; returns the index of
  // the one that came and makes its line the last awaited, or -1 when none
  // came.
  async waitForFirstEvent(wanted, timeout) {
    const handle = await this.page.waitForFunction(firstLogged, {
      after: this.seen, wanted: wanted.map(([kind, pattern]) => ({ kind, source: pattern.source })),
    }, { polling: 'raf', timeout }).catch(() => null);
    if (handle === null) {
      return -1;
    }
    const [line, which] = await handle.jsonValue();
    this.seen = line;
    return which;
  }

  // Makes every line logged so far count as awaited: the next waits look
  // at what comes after.
  async passLogged() {
    this.seen = await this.page.evaluate(() => (window.zarnixEventLog || []).length);
  }

  // Waits until the program, after the line last awaited, looked for a key
  // and found none: it takes the next one typed.
  async waitForIdle() {
    await this.waitForEvent('idle');
  }

  // Waits until the title, its scroll done, waits for a key (as zarnix-sim
  // shows it at its wait, with the game's arguments `args`).
  async waitForTitle(args = []) {
    const probe = sim(this.build, simFolder(this, 'title-probe'), { keys: '', until: 3000, args });
    const titlePictures = probe.filter((f) => f[1] === 'picture' && f[2] === '3');
    await this.waitForSim(probe, Number(titlePictures[titlePictures.length - 1][0]) + 4);
    await this.waitForIdle();
  }

  // Starts the program unless it runs, and plays on to the main menu as
  // the new player `name`, each screen awaited as zarnix-sim shows it with
  // the game's arguments `args`; returns when the menu takes keys.
  async toMainMenu(name = 'ANN', { args = [] } = {}) {
    if (!this.started) {
      await this.start();
    }
    const folder = simFolder(this, 'to-menu');
    const probe = sim(this.build, folder, { keys: '', until: 3000, args });
    const titlePictures = probe.filter((f) => f[1] === 'picture' && f[2] === '3');
    const waitStart = Number(titlePictures[titlePictures.length - 1][0]) + 5;
    const until = waitStart + 600;
    const log = sim(this.build, folder,
      { keys: `${waitStart} SPACE\n@"ANYWHERE!" +10 "${name}" ENTER\n`, until, args });
    await this.waitForSim(probe, waitStart);
    await this.waitForIdle();
    await this.type(['SPACE']);
    await this.waitForEvent('text', /ANYWHERE!/);
    await this.waitForIdle();
    await this.type([`"${name}"`, 'ENTER']);
    await this.waitForSim(log, until);
    await this.waitForIdle();
  }

  // Clicks the start overlay; returns when the program's clock has started.
  async start() {
    await this.page.click('#start');
    await this.page.waitForFunction(() => document.documentElement.dataset.started);
    this.started = true;
  }

  // Types sim-style key tokens: names, single characters, "TEXT".
  async type(tokens) {
    for (const token of tokens) {
      if (token.startsWith('"')) {
        await this.page.keyboard.type(token.slice(1, -1), { delay: 20 });
      } else {
        await this.page.keyboard.press(browserKeys[token] || token);
      }
    }
  }

  // The canvas as a PNG in the output folder.
  async canvasShot(name) {
    const url = await this.page.evaluate(() => document.getElementById('screen').toDataURL());
    const file = path.join(this.out, `${name}.png`);
    fs.writeFileSync(file, Buffer.from(url.split(',')[1], 'base64'));
    return file;
  }

  // The canvas must come to show zarnix-sim's shot `simPng`, pixel for
  // pixel, within `timeout` ms: the program in the browser computes in real
  // time, where zarnix-sim's clock stands still, so every frame the display
  // shows meanwhile counts, however briefly it stands (a prompt that moves
  // on its own). After waitForSim the first look is the one that counts.
  async same(name, simPng, { size = '320x200', edit = [], timeout = 5000 } = {}) {
    const until = Date.now() + timeout;
    const wanted = asScreen(simPng, size, edit, path.join(this.out, `${name}-wanted.png`));
    const looked = new Set();
    let frames = [await this.page.evaluate(() => document.getElementById('screen').toDataURL())];
    let differing = null;
    for (;;) {
      for (const frame of frames.filter((url) => !looked.has(url))) {
        looked.add(frame);
        const shot = path.join(this.out, `${name}.png`);
        fs.writeFileSync(shot, Buffer.from(frame.split(',')[1], 'base64'));
        differing = differingPixels(
          asScreen(shot, size, edit, path.join(this.out, `${name}-screen.png`)), wanted);
        if (differing === 0) {
          console.log(`${name}: 0 pixels differ`);
          return;
        }
      }
      const left = until - Date.now();
      if (left <= 0) {
        console.log(`${name}: ${differing} pixels differ`);
        fail(`${name} does not look as zarnix-sim shows it`);
      }
      frames = await this.page.evaluate(framesShown, { millis: Math.min(left, 250), most: 16 });
    }
  }

  // The rect [x, y, w, h] of zarnix-sim's shot at the 320 x 200 screen's
  // own size, as RGB bytes.
  static region(simPng, [x, y, w, h]) {
    return [...execFileSync('convert', [simPng, '-filter', 'point', '-resize', '320x200!',
      '-crop', `${w}x${h}+${x}+${y}`, '+repage', 'rgb:-'])];
  }

  // Whether the canvas shows `wanted` (from region()) in the rect now.
  async shows(wanted, [x, y, w, h]) {
    return this.page.evaluate(canvasShows, { wanted, x, y, w, h });
  }

  // Waits until the rect (x, y, w, h of the 320 x 200 screen) of the canvas
  // shows what zarnix-sim's shot shows there, looking at every frame; for
  // keys that must come at a moment of the game. Returns Date.now() then.
  async waitForRegion(simPng, [x, y, w, h], timeout = 30000) {
    const wanted = Web.region(simPng, [x, y, w, h]);
    const waiting = this.page.waitForFunction(canvasShows, { wanted, x, y, w, h },
      { polling: 'raf', timeout });
    try {
      await waiting;
    } catch (error) {
      const name = path.basename(simPng, '.png');
      await this.canvasShot(`${name}-timeout`);
      fail(`the canvas never showed ${name}'s ${w}x${h}+${x}+${y} (${error.message})`);
    }
    return Date.now();
  }

  // Waits until the canvas shows (or with `shown` false, no longer shows)
  // the rect [x, y, w, h] of zarnix-sim's shot anywhere on the screen, or
  // with its top left corner in `within` ([x0, y0, x1, y1]).
  async waitForBlock(simPng, [x, y, w, h], shown = true, timeout = 15000,
    within = [0, 0, 320 - w, 200 - h]) {
    const wanted = Web.region(simPng, [x, y, w, h]);
    try {
      const test = `(${canvasFinds})(${JSON.stringify({ wanted, w, h, within })}) === ${shown}`;
      await this.page.waitForFunction(test, null, { polling: 'raf', timeout });
    } catch (error) {
      await this.canvasShot('block-timeout');
      fail(`the canvas ${shown ? 'never showed' : 'kept showing'} ${w}x${h}+${x}+${y} of ` +
        `${path.basename(simPng)} (${error.message})`);
    }
  }

  // Waits until every file the game wrote is stored in IndexedDB.
  async filesSaved() {
    await this.page.waitForFunction(() => document.documentElement.dataset.files === 'saved');
  }

  // The bytes of the game's file `name` as the browser keeps it, or null.
  async storedFile(name) {
    const bytes = await this.page.evaluate(storedInPage, { name });
    return bytes && Buffer.from(bytes);
  }

  // Puts `bytes` in the browser's storage as the game's file `name`.
  async storeFile(name, bytes) {
    await this.page.evaluate(storedInPage, { name, bytes: [...bytes] });
  }

  // Waits until the stored `name` makes `test(bytes)` true (bytes or null),
  // looking again each time the page has stored what the game wrote.
  async storedFileWhere(name, test, timeout = 30000) {
    const until = Date.now() + timeout;
    for (;;) {
      const saves = await this.page.evaluate(countSaves);
      const bytes = await this.storedFile(name);
      if (test(bytes)) {
        return bytes;
      }
      const left = until - Date.now();
      const saved = left > 0 && await this.page.waitForFunction((count) =>
        window.zarnixSaves > count, saves, { timeout: left }).then(() => true, () => false);
      if (!saved) {
        fail(`the stored ${name} never came to be as wanted`);
      }
    }
  }

  // Another tab of the same browser, as a session of its own, with an
  // output folder of its own.
  async tab(query = '') {
    this.tabs = (this.tabs || 0) + 1;
    const out = path.join(this.out, `tab-${this.tabs}`);
    fs.mkdirSync(out);
    const other = new Web(this.playwright, this.browser, this.context, this.baseUrl, out,
      this.build, this.clockRate);
    other.errors = this.errors;
    other.served = this.served;
    await other.open(query);
    return other;
  }

  // Waits until the page lists `name` among the files it keeps.
  async fileKept(name) {
    await this.page.waitForSelector(`#file-list li[data-file="${name}"]`, { state: 'attached' });
  }

  checkNoErrors() {
    if (this.errors.length > 0) {
      fail(`errors in the page:\n  ${this.errors.join('\n  ')}`);
    }
  }
}

// The driver and the browser for the web build in `build`; skips (77)
// without either or without the build.
function browserOrSkip(build) {
  if (!fs.existsSync(path.join(build, 'web', 'index.html'))) {
    skip('no web build (Emscripten missing?)');
  }
  const playwright = loadPlaywright();
  if (!playwright) {
    skip('playwright-core is not installed (npm ci in tests/web)');
  }
  const executablePath = chromiumPath();
  if (!executablePath) {
    skip('no chromium');
  }
  return { playwright, executablePath };
}

// Starts the server and the browser, runs `check`, and ends with status
// 0, 1 (with the reason) or 77 (skipped: no web build or no browser).
// `clockRate`: the rate of the program's clock in the check's pages.
async function run(check, { contextOptions = {}, persistent = false,
  clockRate = defaultClockRate } = {}) {
  const build = path.resolve(process.argv[2] || 'build');
  const web = path.join(build, 'web');
  const { playwright, executablePath } = browserOrSkip(build);
  for (const tool of ['convert', 'compare']) {
    if (!findOnPath(tool)) {
      skip(`no ${tool} (ImageMagick)`);
    }
  }
  const out = fs.mkdtempSync(path.join(os.tmpdir(), 'zarnix-web-'));
  const profile = path.join(out, 'profile');
  const { serve } = require(path.join(__dirname, '..', '..', 'scripts', 'serve-web'));
  // A copy of the build, for checks that change it as a new build would.
  const served = path.join(out, 'web');
  fs.cpSync(web, served, { recursive: true });
  const server = await serve(served, 0);
  const baseUrl = `http://127.0.0.1:${server.address().port}/`;
  const args = [...chromiumFlags];
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');
  }
  const launch = { executablePath, args, headless: true };
  let context;
  let browser = null;
  const options = { viewport: { width: 1000, height: 800 }, ...contextOptions };
  if (persistent) {
    context = await playwright.chromium.launchPersistentContext(profile, { ...launch, ...options });
  } else {
    browser = await playwright.chromium.launch(launch);
    context = await browser.newContext(options);
  }
  const session = new Web(playwright, browser, context, baseUrl, out, build, clockRate);
  session.served = served;
  session.relaunch = async () => {
    await session.context.close();
    session.context = await playwright.chromium.launchPersistentContext(profile,
      { ...launch, ...options });
    session.page = null;
  };
  let status = 0;
  try {
    await check(session);
    session.checkNoErrors();
    console.log('web check passed');
  } catch (error) {
    console.error(`FAIL: ${error.message}`);
    const log = session.page && await session.page.evaluate(() =>
      (window.zarnixEventLog || []).join('\n')).catch(() => null);
    if (log) {
      fs.writeFileSync(path.join(out, 'events.log'), `${log}\n`);
    }
    console.error(`(output in ${out})`);
    status = 1;
  } finally {
    await session.context.close().catch(() => {});
    if (browser) {
      await browser.close().catch(() => {});
    }
    server.close();
  }
  if (status === 0) {
    fs.rmSync(out, { recursive: true, force: true });
  }
  process.exit(status);
}

// A folder of its own for zarnix-sim's files.
function simFolder(web, name) {
  const folder = path.join(web.out, name);
  fs.mkdirSync(folder, { recursive: true });
  return folder;
}

module.exports = { run, sim, simFolder, firstTime, simStateAt, fail, skip, Web, browserOrSkip,
  chromiumFlags };
