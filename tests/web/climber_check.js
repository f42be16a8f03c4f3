// Zarnix Climber in the browser, and the files that outlive the page.
// A whole game by real key events, Up now and then, until the lives are
// gone, the match score and the final screen. Then a ZARNIX.SCO from
// another computer (zarnix-sim's, after a game of 10 points by ANN) is
// loaded into the page; the player names show ANN and the high scores her
// 10 points, also after the browser has started again, as zarnix-sim shows
// them with that file; a screen capture downloads as zarnix-sim's TEMP.PCX,
// byte for byte, and as a PNG of the same screen.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { run, sim, simFolder, fail, Web } = require('./support');

// Where zarnix-sim drew a string: [time, [x, y, width, 8]].
function drawn(log, pattern) {
  const line = log.find((f) => f[1] === 'text' && pattern.test(f[f.length - 1]));
  if (!line) {
    fail(`zarnix-sim never drew ${pattern}`);
  }
  return [Number(line[0]), [Number(line[2]), Number(line[3]), 8 * line[6].length, 8]];
}

function titleWaitStart(probe) {
  const titlePictures = probe.filter((f) => f[1] === 'picture' && f[2] === '3');
  return Number(titlePictures[titlePictures.length - 1][0]) + 5;
}

run(async (web) => {
  const args = ['/R'];
  const game = simFolder(web, 'game');
  const waitStart = titleWaitStart(sim(web.build, game, { keys: '', until: 3000, args }));

  // zarnix-sim's game with seed 1: the answer of the first problem hangs at
  // the right end of the bottom storey, where the climber walks by some 12
  // seconds after the start; then his head bumps the ceiling three times.
  const gameKeys = [
    `${waitStart} SPACE`,
    '@"ANYWHERE!" +300 "ANN" ENTER',
    '+500 ENTER',
    '@"PRESS SPACEBAR TO CONTINUE" +100 SPACE',
    '+300 ENTER',
    '@"SCORE=0 LEVEL=1 LIVES=3" +1250 UP',
    '@"SCORE=10 LEVEL=1 LIVES=3"',
    '@"= ?" +750 UP',
    '@"LIVES=2" +750 UP',
    '@"LIVES=1" +750 UP',
    '@"5O <<" SPACE',
    '@"ZARNIX CLIMBER HIGH SCORES" +300 SPACE',
    '@"PRINT CERTIFICATE!" +500 SPACE',
    '+400 ESC',
  ].join('\n') + '\n';
  const log = sim(web.build, game, { keys: gameKeys, until: 30000, args });
  const keyTimes = log.filter((f) => f[1] === 'key').map((f) => Number(f[0]));
  const [panelAt, panelTitle] = drawn(log, /^M A T C H/);
  const [tableAt, tableTitle] = drawn(log, /^ZARNIX CLIMBER HIGH SCORES$/);
  const [finalAt, finalLine] = drawn(log, /^PRINT CERTIFICATE!$/);
  if (!log.some((f) => f[1] === 'text' && /^\\xB4 ANN +10 /.test(f[6]))) {
    fail('zarnix-sim\'s game did not enter ANN with 10 points');
  }
  sim(web.build, game, {
    keys: gameKeys, until: 30000, args,
    shots: [[waitStart - 1, 'title.png'], [keyTimes[1] - 10, 'names.png'],
      [keyTimes[5] - 10, 'menu.png'], [keyTimes[6] - 10, 'welcome.png'],
      [keyTimes[7] - 10, 'levels.png'], [panelAt + 100, 'panel.png'],
      [tableAt + 100, 'table.png'], [finalAt + 100, 'final.png']],
  });
  const shot = (name) => path.join(game, `${name}.png`);
  const sharedScores = path.join(web.out, 'ZARNIX.SCO');
  fs.copyFileSync(path.join(game, 'ZARNIX.SCO'), sharedScores);

  // The same file in zarnix-sim: the names, the main menu, a capture of it
  // and the high scores from the Climber menu.
  const after = simFolder(web, 'after');
  const afterKeys = [
    `${waitStart} SPACE`,
    '@"ANYWHERE!" +300 ENTER',
    '+500 !',
    '@"PRESS Y TO SAVE" +50 Y',
    '+300 ENTER',
    '@"PRESS SPACEBAR TO CONTINUE" +100 SPACE',
    '+300 D',
  ].join('\n') + '\n';
  const withScores = (options) => {
    fs.copyFileSync(sharedScores, path.join(after, 'ZARNIX.SCO'));
    return sim(web.build, after, { ...options, fresh: false });
  };
  const afterLog = withScores({ keys: afterKeys, until: 4000, args });
  const afterKeyTimes = afterLog.filter((f) => f[1] === 'key').map((f) => Number(f[0]));
  const [highScoresAt] = drawn(afterLog, /^ZARNIX CLIMBER HIGH SCORES$/);
  withScores({
    keys: afterKeys, until: 4000, args,
    shots: [[afterKeyTimes[1] - 10, 'names.png'], [afterKeyTimes[2] - 10, 'menu.png'],
      [afterKeyTimes[3] - 5, 'prompt.png'], [highScoresAt + 200, 'scores.png']],
  });
  fs.copyFileSync(path.join(after, 'TEMP.PCX'), path.join(web.out, 'sim-TEMP.PCX'));
  const afterShot = (name) => path.join(after, `${name}.png`);

  // What keeps moving or comes in random colours: the arrows of the names
  // screen, the climbers beside the Climber menu, the lines of the high
  // scores and the line that blinks under them.
  const namesArrows = ['-fill', 'black', '-draw', 'rectangle 204,132 300,150'];
  const climbingColumns = ['-fill', 'black', '-draw', 'rectangle 0,0 17,199', '-draw',
    'rectangle 302,0 319,199'];
  const tableMoves = ['-fill', 'black', '-draw', 'rectangle 0,8 319,15', '-draw',
    'rectangle 0,24 319,31', '-draw', 'rectangle 0,184 319,199'];
  // The first row of the table, ANN's 10 points, in whatever colour.
  const firstRow = ['-crop', '240x8+40+24', '+repage', '-fill', 'black', '-opaque', '#0000AA',
    '-fill', 'white', '+opaque', 'black'];
  const sameTable = async (name) => {
    await web.same(name, afterShot('scores'), { edit: tableMoves, timeout: 10000 });
    await web.same(`${name}-first-row`, afterShot('scores'), { edit: firstRow, timeout: 0 });
  };

  // ---- A whole game in the browser ----
  await web.open('?args=/R');
  await web.start();
  await web.at(waitStart);
  await web.same('title', shot('title'));
  await web.type(['SPACE']);
  await web.same('names', shot('names'), { edit: namesArrows });
  await web.type(['"ANN"', 'ENTER']);
  await web.same('menu', shot('menu'));
  await web.type(['ENTER']);
  await web.same('welcome', shot('welcome'));
  await web.type(['SPACE']);
  await web.same('levels', shot('levels'), { edit: climbingColumns });
  await web.type(['ENTER']);
  // Up every two and a half seconds: a bumped head, a wrong number or a
  // hole each time, once in a while the right number; the space bar stops
  // the match score and leaves a table of high scores.
  const panel = Web.region(shot('panel'), panelTitle);
  const table = Web.region(shot('table'), tableTitle);
  const final = Web.region(shot('final'), finalLine);
  const until = Date.now() + 240000;
  for (let tick = 0; ; ++tick) {
    if (Date.now() > until) {
      await web.canvasShot('no-final-screen');
      fail('the game did not reach its final screen');
    }
    if (await web.shows(final, finalLine)) {
      break;
    }
    if (await web.shows(panel, panelTitle) || await web.shows(table, tableTitle)) {
      await web.type(['SPACE']);
      await web.page.waitForTimeout(1500);
      continue;
    }
    if (tick % 25 === 0) {
      await web.type(['UP']);
    }
    await web.page.waitForTimeout(100);
  }
  await web.same('final', shot('final'), {
    edit: ['-crop', `${finalLine[2]}x${finalLine[3]}+${finalLine[0]}+${finalLine[1]}`],
  });
  await web.type(['SPACE']);
  await web.page.waitForTimeout(2000);
  await web.filesSaved();

  // ---- A score file from another computer ----
  await web.page.click('#files summary');
  const [chooser] = await Promise.all([web.page.waitForEvent('filechooser'),
    web.page.click('#load-score')]);
  await Promise.all([web.page.waitForEvent('load'), chooser.setFiles(sharedScores)]);
  await web.start();
  await web.at(waitStart);
  await web.same('title-loaded', shot('title'));
  await web.type(['SPACE']);
  await web.same('names-loaded', afterShot('names'), { edit: namesArrows });
  await web.type(['ENTER']);
  await web.same('menu-loaded', afterShot('menu'));
  await web.type(['!']);
  await web.same('capture-prompt', afterShot('prompt'), { timeout: 10000 });
  await web.type(['Y']);
  await web.same('menu-captured', afterShot('menu'), { timeout: 10000 });
  await web.type(['ENTER']);
  await web.same('welcome-loaded', shot('welcome'));
  await web.type(['SPACE']);
  await web.same('levels-loaded', shot('levels'), { edit: climbingColumns });
  await web.type(['D']);
  await sameTable('scores-loaded');
  await web.filesSaved();

  // ---- The capture, downloaded from the page's list of files ----
  await web.page.click('#files summary');
  await web.fileKept('TEMP.PCX');
  const fetchDownload = async (button) => {
    const [download] = await Promise.all([web.page.waitForEvent('download'),
      web.page.click(`#file-list li[data-file="TEMP.PCX"] button:text("${button}")`)]);
    const file = path.join(web.out, download.suggestedFilename());
    await download.saveAs(file);
    return file;
  };
  const pcx = await fetchDownload('Download');
  if (path.basename(pcx) !== 'TEMP.PCX') {
    fail(`the capture downloads as ${path.basename(pcx)}`);
  }
  if (!fs.readFileSync(pcx).equals(fs.readFileSync(path.join(web.out, 'sim-TEMP.PCX')))) {
    fail('TEMP.PCX from the page differs from zarnix-sim\'s');
  }
  const png = await fetchDownload('As PNG');
  const differing = execFileSync('sh', ['-c',
    `compare -metric AE "${png}" "${pcx}" null: 2>&1 || true`]).toString().trim();
  console.log(`capture as PNG: ${differing} pixels differ from TEMP.PCX`);
  if (differing !== '0') {
    fail('the PNG of the capture is not the captured screen');
  }

  // ---- The browser starts again ----
  await web.relaunch();
  await web.open('?args=/R');
  await web.start();
  await web.at(waitStart);
  await web.same('title-restarted', shot('title'));
  await web.type(['SPACE']);
  await web.same('names-restarted', afterShot('names'), { edit: namesArrows });
  await web.type(['ENTER']);
  await web.same('menu-restarted', afterShot('menu'));
  await web.type(['ENTER']);
  await web.same('welcome-restarted', shot('welcome'));
  await web.type(['SPACE']);
  await web.same('levels-restarted', shot('levels'), { edit: climbingColumns });
  await web.type(['D']);
  await sameTable('scores-restarted');
}, { persistent: true });
