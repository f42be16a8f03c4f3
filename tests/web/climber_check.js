// SPDX-License-Identifier: GPL-3.0-or-later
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
});
