// SPDX-License-Identifier: GPL-3.0-or-later
// The files of Zarnix Climber that outlive the page. A ZARNIX.SCO from
// another computer (zarnix-sim's, after a game of 10 points by ANN) is
// loaded into the page over the one it keeps; the player names show ANN
// and the high scores her 10 points, also after the browser has started
// again, as zarnix-sim shows them with that file; a screen capture
// downloads as zarnix-sim's TEMP.PCX, byte for byte, and as a PNG of the
// same screen.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { run, sim, simFolder, fail } = require('./support');
const { climberReference, namesScreen, climbingColumns, welcomePrompt, drawn } =
  require('./climber_game');

run(async (web) => {
  const reference = climberReference(web);
  const { args, waitStart, shot } = reference;
  const sharedScores = reference.scores;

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
  // The same file after the browser has started again: no capture.
  const restartKeys = [
    `${waitStart} SPACE`,
    '@"ANYWHERE!" +300 ENTER',
    '+500 ENTER',
    '@"PRESS SPACEBAR TO CONTINUE" +100 SPACE',
    '+300 D',
  ].join('\n') + '\n';
  const restartLog = withScores({ keys: restartKeys, until: 4000, args });
  const restartKeyTimes = restartLog.filter((f) => f[1] === 'key').map((f) => Number(f[0]));
  const [restartScoresAt] = drawn(restartLog, /^ZARNIX CLIMBER HIGH SCORES$/);

  // The browser's screen as the shot `png`, once the program has come as
  // far as zarnix-sim by `time` in `log` and takes keys.
  const reached = async (log, time, name, png, options = {}) => {
    await web.waitForSim(log, time, options);
    await web.waitForIdle();
    await web.same(name, png, { ...options });
  };

  // What comes in random colours or blinks: the lines of the high scores
  // and the line under them.
  const tableMoves = ['-fill', 'black', '-draw', 'rectangle 0,8 319,15', '-draw',
    'rectangle 0,24 319,31', '-draw', 'rectangle 0,184 319,199'];
  // The first row of the table, ANN's 10 points, in whatever colour.
  const firstRow = ['-crop', '240x8+40+24', '+repage', '-fill', 'black', '-opaque', '#0000AA',
    '-fill', 'white', '+opaque', 'black'];
  // The table's rows come after its title in no line of the log: it is
  // looked at again at every frame until it stands.
  const sameTable = async (name, log, time) => {
    await web.waitForSim(log, time, { ignored: /^text\t\d+\t184\t/ });
    await web.same(name, afterShot('scores'), { edit: tableMoves, timeout: 10000 });
    await web.same(`${name}-first-row`, afterShot('scores'), { edit: firstRow, timeout: 0 });
  };

  // ---- The page's own score file: the new player ANN ----
  await web.open(`?args=${args.join('%20')}`);
  await web.toMainMenu('ANN', { args });
  await web.filesSaved();

  // ---- A score file from another computer ----
  await web.page.click('#files summary');
  const [chooser] = await Promise.all([web.page.waitForEvent('filechooser'),
    web.page.click('#load-score')]);
  web.page.once('dialog', (dialog) => dialog.accept());
  await Promise.all([web.page.waitForEvent('load'), chooser.setFiles(sharedScores)]);
  await web.start();
  const [, names, menu, prompt, captured, welcome, levels] = afterKeyTimes;
  await reached(afterLog, waitStart - 1, 'title-loaded', shot('title'));
  await web.type(['SPACE']);
  await reached(afterLog, names - 10, 'names-loaded', afterShot('names'), namesScreen);
  await web.type(['ENTER']);
  await reached(afterLog, menu - 10, 'menu-loaded', afterShot('menu'));
  await web.type(['!']);
  await reached(afterLog, prompt - 5, 'capture-prompt', afterShot('prompt'));
  await web.type(['Y']);
  await reached(afterLog, captured - 10, 'menu-captured', afterShot('menu'));
  await web.type(['ENTER']);
  await reached(afterLog, welcome - 10, 'welcome-loaded', shot('welcome'), welcomePrompt);
  await web.type(['SPACE']);
  await reached(afterLog, levels - 10, 'levels-loaded', shot('levels'), { edit: climbingColumns });
  await web.type(['D']);
  await sameTable('scores-loaded', afterLog, highScoresAt + 200);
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
  const [, namesAgain, menuAgain, welcomeAgain, levelsAgain] = restartKeyTimes;
  await reached(restartLog, waitStart - 1, 'title-restarted', shot('title'));
  await web.type(['SPACE']);
  await reached(restartLog, namesAgain - 10, 'names-restarted', afterShot('names'),
    namesScreen);
  await web.type(['ENTER']);
  await reached(restartLog, menuAgain - 10, 'menu-restarted', afterShot('menu'));
  await web.type(['ENTER']);
  await reached(restartLog, welcomeAgain - 10, 'welcome-restarted', shot('welcome'),
    welcomePrompt);
  await web.type(['SPACE']);
  await reached(restartLog, levelsAgain - 10, 'levels-restarted', shot('levels'),
    { edit: climbingColumns });
  await web.type(['D']);
  await sameTable('scores-restarted', restartLog, restartScoresAt + 200);
}, { persistent: true });
