// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the browser checks of zarnix-server: a class folder with its
// configuration and teacher, the server started on 127.0.0.1 (a free
// port, kept when it starts again), children's pages that play
// Zarnixvaders, each step awaited on the page's event log, and the files
// read back.
'use strict';
const { spawn, spawnSync } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');

const { skip, fail, browserOrSkip, chromiumFlags, sim, simFolder, Web } =
  require(path.join(__dirname, '..', 'web', 'support'));
const { titleWaitStart } = require(path.join(__dirname, '..', 'web', 'climber_game'));
const teacher = { name: 'ada', password: 'right horse staple' };
// The class page's game always runs with /D.
const classArgs = ['/D'];

// A class "4b" of the teacher ada in a fresh folder; `extra` goes on top
// of the configuration (tls-cert = ...).
function makeClass(build, out, extra = '') {
  const code = crypto.randomBytes(12).toString('hex');
  const folder = path.join(out, 'class-4b');
  fs.mkdirSync(folder);
  const config = path.join(out, 'server.conf');
  fs.writeFileSync(config, `${extra}teachers = ${path.join(out, 'teachers')}\n` +
    `web = ${path.join(build, 'web')}\n\n[class 4b]\ncode = ${code}\nfolder = ${folder}\n` +
    'teachers = ada\n');
  const added = spawnSync(path.join(build, 'zarnix-server'),
    ['--config', config, '--add-teacher', teacher.name],
    { input: teacher.password + '\n', encoding: 'utf8' });
  if (added.status !== 0) {
    fail(`--add-teacher failed: ${added.stderr}`);
  }
  return { code, folder, config };
}

class Server {
  constructor(build, config) {
    this.build = build;
    this.config = config;
    this.listen = '127.0.0.1:0';
    this.process = null;
    this.log = '';
  }

  // Starts the server and waits for its address.
  async start() {
    const child = spawn(path.join(this.build, 'zarnix-server'),
      ['--config', this.config, '--listen', this.listen], { stdio: ['ignore', 'pipe', 'pipe'] });
    this.process = child;
    child.stderr.on('data', (data) => { this.log += data; });
    let out = '';
    this.base = await new Promise((resolve, reject) => {
      child.stdout.on('data', (data) => {
        out += data;
        const found = out.match(/listening on (\S+)\//);
        if (found) {
          resolve(found[1]);
        }
      });
      child.on('exit', (status) => reject(new Error(`zarnix-server ended (${status}): ${this.log}`)));
    });
    this.listen = this.base.replace(/^https?:\/\//, '');
    return this.base;
  }

  // Killed as a power cut would: no chance to finish anything.
  async kill() {
    const child = this.process;
    this.process = null;
    if (child && child.exitCode === null) {
      const ended = new Promise((resolve) => child.on('exit', resolve));
      child.kill('SIGKILL');
      await ended;
    }
  }
}

function skipUnlessReady(build) {
  if (!fs.existsSync(path.join(build, 'zarnix-server'))) {
    skip('no zarnix-server');
  }
  return browserOrSkip(build);
}

async function launch(playwright, executablePath) {
  const args = [...chromiumFlags];
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');
  }
  return playwright.chromium.launch({ executablePath, args, headless: true });
}

// Runs `check(session)` with a fresh output folder; exits 0 or 1.
async function run(check) {
  const build = path.resolve(process.argv[2] || 'build');
  const { playwright, executablePath } = skipUnlessReady(build);
  const out = fs.mkdtempSync(path.join(os.tmpdir(), 'zarnix-server-'));
  const browser = await launch(playwright, executablePath);
  const session = { build, out, browser, servers: [], pages: [], errors: [] };
  let status = 0;
  try {
    await check(session);
    if (session.errors.length > 0) {
      fail(`errors in the pages:\n  ${session.errors.join('\n  ')}`);
    }
    console.log('server check passed');
  } catch (error) {
    console.error(`FAIL: ${error.message}`);
    for (const server of session.servers) {
      console.error(`server said:\n${server.log}`);
    }
    for (const web of session.pages) {
      const log = await web.page.evaluate(() => (window.zarnixEventLog || []).join('\n'))
        .catch(() => null);
      if (log) {
        fs.writeFileSync(path.join(web.out, 'events.log'), `${log}\n`);
      }
    }
    console.error(`(output in ${out})`);
    status = 1;
  } finally {
    await browser.close().catch(() => {});
    for (const server of session.servers) {
      await server.kill();
    }
  }
  if (status === 0) {
    fs.rmSync(out, { recursive: true, force: true });
  }
  process.exit(status);
}

// The class of makeClass(extra) with its server started: { room, server, base }.
async function startClass(session, extra = '') {
  const room = makeClass(session.build, session.out, extra);
  const server = new Server(session.build, room.config);
  session.servers.push(server);
  const base = await server.start();
  return { room, server, base };
}

function watch(session, page, name) {
  page.on('pageerror', (error) => session.errors.push(`${name}: ${error.message}`));
  return page;
}

// A child's page at the class address `address`, with its event log and
// the web checks' clock rate, in `context`: a session of the web checks'
// Web, whose waits follow the log (kept in its folder when the check fails).
async function childPage(session, context, address, name) {
  const web = new Web(null, session.browser, context, address, path.join(session.out, name),
    session.build);
  fs.mkdirSync(web.out);
  web.page = watch(session, await context.newPage(), name);
  const clock = web.clockRate === 1 ? '' : `&clock=${web.clockRate}`;
  await web.page.goto(`${address}?eventlog${clock}`);
  session.pages.push(web);
  return web;
}

// From the start overlay to the main menu as the new player `name` in
// roster slot `slot` (1..10), each screen awaited as zarnix-sim shows it.
async function toMainMenu(web, name, slot = 1) {
  await web.start();
  const folder = simFolder(web, 'to-menu');
  const waitStart = titleWaitStart(sim(web.build, folder, { keys: '', until: 3000, args: classArgs }));
  const naming = [...Array(slot - 1).fill('DOWN'), `"${name}"`, 'ENTER'];
  const until = waitStart + 600;
  const log = sim(web.build, folder, { keys: `${waitStart} SPACE\n@"ANYWHERE!" +10 ${naming.join(' ')}\n`,
    until, args: classArgs });
  await web.waitForTitle(classArgs);
  await web.type(['SPACE']);
  await web.waitForEvent('text', /ANYWHERE!/);
  await web.waitForIdle();
  await web.type(naming);
  await web.waitForSim(log, until);
  await web.waitForIdle();
}

// On from there to a game of Zarnixvaders at its first level, aimed at
// its first problem (aimAtFirstProblem); returns the number to shoot.
async function startVaders(web, name, slot) {
  await toMainMenu(web, name, slot);
  await web.type(['DOWN', 'DOWN', 'ENTER']);
  await web.waitForEvent('text', /PRESS SPACEBAR TO CONTINUE/);
  await web.waitForIdle();
  await web.type(['SPACE']);
  await web.waitForEvent('picture', /^20\t/); // the levels to choose from
  await web.waitForIdle();
  await web.type(['ENTER']);
  await web.waitForEvent('text', /PREPARE FOR LEVEL ONE INVASION!/);
  return aimAtFirstProblem(web);
}

// A key typed and awaited until the game took it.
async function press(web, token) {
  await web.type([token]);
  await web.waitForEvent('key', new RegExp(`^${token}$`));
}

// The number that solves a problem as the game draws it ("7+_=10").
function missingNumber(problem) {
  const parts = /^ *([0-9_]+)([-+x/])([0-9_]+)=([0-9_]+)$/.exec(problem);
  if (!parts) {
    fail(`no problem in "${problem}"`);
  }
  const [, a, operator, b, c] = parts;
  const result = { '+': (x, y) => x + y, '-': (x, y) => x - y, x: (x, y) => x * y,
    '/': (x, y) => x / y }[operator];
  for (let n = 0; n <= 12; ++n) {
    const [x, y, z] = [a, b, c].map((part) => (part === '_' ? n : Number(part)));
    if (result(x, y) === z) {
      return n;
    }
  }
  return fail(`"${problem}" has no answer`);
}

// Waits for the first problem of the game just begun (drawn in text row 5
// of its column), steers the shooter from the first column under it and
// picks a number that does not solve it: the problem stays, and each shot
// at it is an answer. Returns that number.
async function aimAtFirstProblem(web) {
  const line = await web.waitForEvent('text', /^\d+\t32\t\d+\t1\t.*_/);
  const fields = (await web.page.evaluate((n) => window.zarnixEventLog[n - 1], line)).split('\t');
  const column = (Number(fields[2]) / 8 + 7) / 9; // x = 8 * (9 * column - 7)
  for (let k = 1; k < column; ++k) {
    await press(web, 'RIGHT');
  }
  return missingNumber(fields[6]) === 1 ? '2' : '1';
}

// Shoots `number` (from startVaders) until `done(dataset)` holds for the
// page's dataset (`what` says what that is), each shot taken by the game
// before the next goes.
async function shootUntil(web, number, what, done, timeout = 60000) {
  const until = Date.now() + timeout;
  while (!done(await dataset(web))) {
    if (Date.now() > until) {
      fail(`shot for ${timeout / 1000} s, and still not ${what}: ${JSON.stringify(await dataset(web))}`);
    }
    await press(web, number);
  }
}

// The page's state as its dataset tells it (classRows, classQueue, ...).
function dataset(web) {
  return web.page.evaluate(() => ({ ...document.documentElement.dataset }));
}

// Waits until `file` is there and `test(bytes)` holds, looked at again at
// every change in its folder; fails after `timeout` ms.
function fileBecomes(file, test, timeout = 30000) {
  const holds = () => fs.existsSync(file) && test(fs.readFileSync(file));
  return new Promise((resolve, reject) => {
    const watcher = fs.watch(path.dirname(file));
    const timer = setTimeout(() => {
      watcher.close();
      reject(new Error(`${file} never came to be as wanted`));
    }, timeout);
    const look = () => {
      if (holds()) {
        watcher.close();
        clearTimeout(timer);
        resolve();
      }
    };
    watcher.on('change', look);
    look();
  });
}

// The roster names in a ZARNIX.SCO, slot 1 first.
function rosterOf(bytes) {
  const names = [];
  for (let slot = 0; slot < 10; ++slot) {
    let name = '';
    for (let k = 0; k < 16; ++k) {
      const at = 100 + 20 * slot + k;
      name += String.fromCharCode((bytes[at] - ((at - 100) % 2 === 0 ? 43 : 61)) & 255);
    }
    names.push(name.trim());
  }
  return names;
}

// The answer rows of ZARNIX.CSV, without its header.
function answerRows(folder) {
  const file = path.join(folder, 'ZARNIX.CSV');
  if (!fs.existsSync(file)) {
    return [];
  }
  return fs.readFileSync(file, 'latin1').split('\r\n')
    .filter((line) => line.length > 0 && !line.startsWith('time,'));
}

module.exports = { run, startClass, watch, childPage, toMainMenu, startVaders, shootUntil,
  dataset, fileBecomes, rosterOf, answerRows, teacher, fail };
