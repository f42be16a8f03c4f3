// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the browser checks of zarnix-server: a class folder with its
// configuration and teacher, the server started on 127.0.0.1 (a free
// port, kept when it starts again), children's pages that play
// Zarnixvaders, and the files read back.
'use strict';
const { spawn, spawnSync } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');

const { skip, fail, browserOrSkip, chromiumFlags } =
  require(path.join(__dirname, '..', 'web', 'support'));
const teacher = { name: 'ada', password: 'right horse staple' };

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
  const session = { build, out, browser, servers: [], errors: [] };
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

// Keys at real time, as a child types them: waits of `ms` first.
async function keys(page, ms, ...names) {
  await page.waitForTimeout(ms);
  for (const key of names) {
    if (key.startsWith('"')) {
      await page.keyboard.type(key.slice(1, -1), { delay: 30 });
    } else {
      await page.keyboard.press(key);
    }
  }
}

// From the start overlay to a game of Zarnixvaders, as the new player
// `name` in roster slot `slot` (1..10).
async function startVaders(page, name, slot) {
  await page.click('#start');
  await page.waitForFunction(() => document.documentElement.dataset.started);
  await keys(page, 6000, 'Space');
  await keys(page, 3000, 'Space');
  await keys(page, 3000, ...Array(slot - 1).fill('ArrowDown'), `"${name}"`, 'Enter');
  await keys(page, 5000, 'ArrowDown', 'ArrowDown', 'Enter');
  await keys(page, 4000, 'Space');
  await keys(page, 3000, 'Enter');
}

// Shoots numbers across the columns for `ms`, one column to the right
// (the fourth wraps to the first) before each shot, the keys apart so
// that the game takes each: a shot into a column with a problem is an
// answer.
async function shoot(page, ms) {
  const until = Date.now() + ms;
  for (let i = 0; Date.now() < until; ++i) {
    await keys(page, 400, 'ArrowRight');
    await keys(page, 500, String(1 + (i % 9)));
  }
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

module.exports = { run, startClass, watch, keys, startVaders, shoot, rosterOf,
  answerRows, teacher, fail };
