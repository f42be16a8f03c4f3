// Zarnix Climber as zarnix-sim plays it, for the checks that play it in
// the browser: the reference screens of a whole game and the browser's
// side, from the title to the final screen, by keys that `press` types
// (the keyboard, or the keypad of a touch screen).
'use strict';
const fs = require('fs');
const path = require('path');
const { sim, simFolder, fail, Web } = require('./support');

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

// What keeps moving: the arrows of the names screen, the climbers beside
// the Climber menu.
const namesArrows = ['-fill', 'black', '-draw', 'rectangle 204,132 300,150'];
const climbingColumns = ['-fill', 'black', '-draw', 'rectangle 0,0 17,199', '-draw',
  'rectangle 302,0 319,199'];

// zarnix-sim's game and its screens, in web.out/game.
function climberReference(web) {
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
      [tableAt + 100, 'table.png'], [finalAt + 100, 'final.png'],
      [keyTimes[8] - 1, 'under-answer.png']],
  });
  const shot = (name) => path.join(game, `${name}.png`);
  const scores = path.join(web.out, 'ZARNIX.SCO');
  fs.copyFileSync(path.join(game, 'ZARNIX.SCO'), scores);
  return { args, waitStart, shot, scores, panelTitle, tableTitle, finalLine };

}

// From the start overlay to the first problem of a game, as ANN.
async function startClimber(web, reference, press) {
  const { waitStart, shot } = reference;
  await web.at(waitStart);
  await web.same('title', shot('title'));
  await press(['SPACE']);
  await web.same('names', shot('names'), { edit: namesArrows });
  await press(['"ANN"', 'ENTER']);
  await web.same('menu', shot('menu'));
  await press(['ENTER']);
  await web.same('welcome', shot('welcome'));
  await press(['SPACE']);
  await web.same('levels', shot('levels'), { edit: climbingColumns });
  await press(['ENTER']);
}

// The rows of an answer record without its header.
function answerRows(csv) {
  return csv.toString().split('\r\n').slice(1).filter((row) => row.length > 0);
}

// In a game begun by startClimber, Up where zarnix-sim's climber hit the
// first answer (the right end of the bottom storey), until the stored
// answer record (with /D) holds `rows` rows; returns them.
async function answerInClimber(web, reference, rows = 1) {
  const underAnswer = [264, 146, 18, 16];
  for (let tries = 0; tries < 3; ++tries) {
    await web.waitForRegion(reference.shot('under-answer'), underAnswer, 60000);
    await web.type(['UP']);
    const csv = await web.storedFileWhere('ZARNIX.CSV',
      (bytes) => bytes !== null && answerRows(bytes).length >= rows, 3000).catch(() => null);
    if (csv) {
      return answerRows(csv);
    }
  }
  return fail(`the answer record never held ${rows} answers`);
}

// From the start overlay to the final screen of a whole game.
async function playClimber(web, reference, press) {
  const { shot, panelTitle, tableTitle, finalLine } = reference;
  // ---- A whole game in the browser ----
  await startClimber(web, reference, press);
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
      await press(['SPACE']);
      await web.page.waitForTimeout(1500);
      continue;
    }
    if (tick % 25 === 0) {
      await press(['UP']);
    }
    await web.page.waitForTimeout(100);
  }
  await web.same('final', shot('final'), {
    edit: ['-crop', `${finalLine[2]}x${finalLine[3]}+${finalLine[0]}+${finalLine[1]}`],
  });
  await press(['SPACE']);

}

module.exports = { climberReference, startClimber, answerInClimber, playClimber, namesArrows,
  climbingColumns, drawn, titleWaitStart };
