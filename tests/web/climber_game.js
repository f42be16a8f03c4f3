// SPDX-License-Identifier: GPL-3.0-or-later
// Zarnix Climber as zarnix-sim plays it, for the checks that play it in
// the browser: the reference screens of a whole game and the browser's
// side, from the title to the final screen, by keys that `press` types
// (the keyboard, or the keypad of a touch screen).
'use strict';
const fs = require('fs');
const path = require('path');
const { sim, simFolder, fail } = require('./support');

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
// The names screen with its arrows left out of the picture and the log.
const namesScreen = { edit: namesArrows, ignored: /^text\t240\t136\t/ };
const climbingColumns = ['-fill', 'black', '-draw', 'rectangle 0,0 17,199', '-draw',
  'rectangle 302,0 319,199'];
// The welcome page's prompt, whose strips wobble: on a fast clock a frame
// the display shows seldom holds them where zarnix-sim's shot does.
const welcomePrompt = { edit: ['-fill', 'black', '-draw', 'rectangle 11,174 308,192'] };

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
  const shotTimes = { title: waitStart - 1 };
  const keyTimes = log.filter((f) => f[1] === 'key').map((f) => Number(f[0]));
  const [panelAt, panelTitle] = drawn(log, /^M A T C H/);
  const [tableAt, tableTitle] = drawn(log, /^ZARNIX CLIMBER HIGH SCORES$/);
  const [finalAt, finalLine] = drawn(log, /^PRINT CERTIFICATE!$/);
  if (!log.some((f) => f[1] === 'text' && /^\\xB4 ANN +10 /.test(f[6]))) {
    fail('zarnix-sim\'s game did not enter ANN with 10 points');
  }
  Object.assign(shotTimes, {
    names: keyTimes[1] - 10, menu: keyTimes[5] - 10, welcome: keyTimes[6] - 10,
    levels: keyTimes[7] - 10, panel: panelAt + 100, table: tableAt + 100, final: finalAt + 100,
    'under-answer': keyTimes[8] - 1,
  });
  sim(web.build, game, {
    keys: gameKeys, until: 30000, args,
    shots: Object.entries(shotTimes).map(([name, time]) => [time, `${name}.png`]),
  });
  const shot = (name) => path.join(game, `${name}.png`);
  const scores = path.join(web.out, 'ZARNIX.SCO');
  fs.copyFileSync(path.join(game, 'ZARNIX.SCO'), scores);
  // The browser's screen as zarnix-sim's shot NAME shows it, once the
  // program has come as far and takes keys; looked at again at every frame
  // painted, for what moves without a line in the log (the robots).
  const reached = async (on, name, options = {}) => {
    await on.waitForSim(log, shotTimes[name], options);
    await on.waitForIdle();
    await on.same(name, shot(name), { ...options });
  };
  return { args, waitStart, shot, scores, panelTitle, tableTitle, finalLine, reached };

}

// The lines that tell how a game in the browser goes on, and the key each
// asks for: the status line with lives left (Up), with none (no key), the
// match score counted up to 50 as zarnix-sim's game stops it (the space
// bar), the table of high scores (the space bar), the final screen.
const gameMoments = [['text', /LIVES=[1-9]/, 'UP'], ['text', /LIVES=0/, null],
  ['text', /^208\t120\t.*5O <<$/, 'SPACE'], ['text', /ZARNIX CLIMBER HIGH SCORES$/, 'SPACE'],
  ['text', /PRINT CERTIFICATE!$/, null]];
const finalScreen = gameMoments.length - 1;
const upAgainMillis = 2500; // of the game's time: the climber walks on to a place to go up at

// From the start overlay to the first problem of a game, as ANN, each
// screen as zarnix-sim shows it.
async function startClimber(web, reference, press) {
  const { reached } = reference;
  await reached(web, 'title');
  await press(['SPACE']);
  await reached(web, 'names', namesScreen);
  await press(['"ANN"', 'ENTER']);
  await reached(web, 'menu');
  await press(['ENTER']);
  await reached(web, 'welcome', welcomePrompt);
  await press(['SPACE']);
  await reached(web, 'levels', { edit: climbingColumns });
  await press(['ENTER']);
}

// The rows of an answer record without its header.
function answerRows(csv) {
  return csv.toString().split('\r\n').slice(1).filter((row) => row.length > 0);
}

// The climber's body as zarnix-sim's shot of the first answer hit shows
// it, and where its top left stands when its head is under the number at
// the right end of the bottom storey, with steps to go before he walks out
// from under it: an Up typed then hits the number, whichever it is.
const climberBody = [270, 150, 7, 9];
const underRightNumber = [258, 146, 270, 154];

// What an Up comes to: an answer recorded (the number hit), or a life
// lost (the status line drawn again) without one.
const upOutcomes = [['file', /ZARNIX\.CSV$/], ['text', /LIVES=/]];

// In a game begun by startClimber, Up when the climber walks under the
// bottom storey's right number, until he hits it; returns the rows of the
// stored answer record (with /D) once it holds `rows`.
async function answerInClimber(web, reference, rows = 1) {
  for (let tries = 0; tries < 3; ++tries) {
    await web.waitForBlock(reference.shot('under-answer'), climberBody, true, 60000,
      underRightNumber);
    await web.passLogged();
    await web.type(['UP']);
    if (await web.waitForFirstEvent(upOutcomes, 60000) === 0) {
      const csv = await web.storedFileWhere('ZARNIX.CSV',
        (bytes) => bytes !== null && answerRows(bytes).length >= rows);
      return answerRows(csv);
    }
  }
  return fail('the climber never hit the number');
}

// From the start overlay to the final screen of a whole game.
async function playClimber(web, reference, press) {
  const { shot, finalLine } = reference;
  // ---- A whole game in the browser ----
  await startClimber(web, reference, press);
  // Up as soon as the game takes it: a bumped head, a wrong number or a
  // hole each time, once in a while the right number; Up again when the
  // climber walks on without either. The space bar stops the match score
  // and leaves a table of high scores.
  const until = Date.now() + 240000;
  let moment = await web.waitForFirstEvent(gameMoments, 60000);
  let key = 'UP';
  while (moment !== finalScreen) {
    if (Date.now() > until) {
      await web.canvasShot('no-final-screen');
      fail('the game did not reach its final screen');
    }
    key = moment >= 0 ? gameMoments[moment][2] : key === 'UP' && key;
    if (key) {
      await web.waitForIdle();
      await press([key]);
    }
    moment = await web.waitForFirstEvent(gameMoments, upAgainMillis / web.clockRate);
  }
  await web.waitForIdle();
  await web.same('final', shot('final'), {
    edit: ['-crop', `${finalLine[2]}x${finalLine[3]}+${finalLine[0]}+${finalLine[1]}`],
  });
  await press(['SPACE']);
}

module.exports = { climberReference, startClimber, answerInClimber, playClimber, namesArrows,
  namesScreen, climbingColumns, welcomePrompt, drawn, titleWaitStart };
