// Zarnix Climber in the browser: a whole game by real key events, Up now
// and then, until the lives are gone, the match score and the final
// screen, each screen on the way as zarnix-sim shows it; the game's files
// are stored.
'use strict';
const { run } = require('./support');
const { climberReference, playClimber } = require('./climber_game');

run(async (web) => {
  const reference = climberReference(web);
  await web.open('?args=/R');
  await web.start();
  await playClimber(web, reference, (keys) => web.type(keys));
  await web.waitForIdle();
  await web.filesSaved();
<<<<<<< HEAD
});
=======

  // ---- A score file from another computer ----
  await web.page.click('#files summary');
  const [chooser] = await Promise.all([web.page.waitForEvent('filechooser'),
    web.page.click('#load-score')]);
  web.page.once('dialog', (dialog) => dialog.accept());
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
>>>>>>> main
