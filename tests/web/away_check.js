// SPDX-License-Identifier: GPL-3.0-or-later
// A child who leaves a game in play (the tab hidden, the window out of
// focus) finds it paused on the game's own pause screen, with no tone
// sounding meanwhile; the space bar goes on, as after P. Played in a time
// zone half an hour off the hour: the answer record tells the browser's
// local time with its true UTC offset.
'use strict';
const path = require('path');
const { run, sim, simFolder, fail } = require('./support');
const { climberReference, startClimber, answerInClimber, drawn } = require('./climber_game');

const timezoneId = 'Asia/Kolkata'; // +05:30 all year

// Every oscillator started, with the audio times it starts and stops.
function watchTones() {
  window.tones = [];
  const { start, stop } = OscillatorNode.prototype;
  OscillatorNode.prototype.start = function startTone(when = 0) {
    this.tone = { start: Math.max(when, this.context.currentTime), stop: Infinity };
    window.toneContext = this.context;
    window.tones.push(this.tone);
    return start.call(this, when);
  };
  OscillatorNode.prototype.stop = function stopTone(when = 0) {
    this.tone.stop = Math.min(this.tone.stop, Math.max(when, this.context.currentTime));
    return stop.call(this, when);
  };
}

run(async (web) => {
  const reference = climberReference(web);
  const { waitStart, shot } = reference;
  // zarnix-sim's pause screen: P once the first problem is up.
  const folder = simFolder(web, 'pause');
  const keys = [`${waitStart} SPACE`, '@"ANYWHERE!" +300 "ANN" ENTER', '+500 ENTER',
    '@"PRESS SPACEBAR TO CONTINUE" +100 SPACE', '+300 ENTER', '@"= ?" +750 P', '+400 SPACE']
    .join('\n') + '\n';
  const log = sim(web.build, folder, { keys, until: waitStart + 3000, args: reference.args });
  const box = log.find((f) => f[1] === 'picture' && f[2] === '11');
  const boxAt = [Number(box[3]), Number(box[4]), 72, 39];
  const [scoreAt] = drawn(log, /^SCORE=0 LEVEL=1 LIVES=3$/);
  const playfieldEdge = [20, 30, 8, 150]; // not on the levels screen, in no random colour
  sim(web.build, folder, {
    keys, until: waitStart + 3000, args: reference.args,
    shots: [[Number(box[0]) + 100, 'paused.png'], [scoreAt + 5, 'play.png']],
  });
  const paused = path.join(folder, 'paused.png');

  await web.context.addInitScript(watchTones);
  // /D: the answer record is kept.
  const page = await web.open('?args=/R%20/D');
  await web.start();
  await startClimber(web, reference, (tokens) => web.type(tokens));
  // Hidden as the game begins: it pauses once the climber walks (the
  // problem's numbers are the browser's own).
  await web.waitForRegion(path.join(folder, 'play.png'), playfieldEdge);
  if (await page.evaluate(() => window.tones.length) === 0) {
    fail('the game made no sound before the tab was hidden');
  }

  // The pause screen, and no tone sounds from then on.
  const hiddenAt = await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    return window.toneContext.currentTime;
  });
  await web.waitForBlock(paused, boxAt);
  const heard = await page.evaluate((from) => window.tones.filter((tone) =>
    Math.min(tone.stop, window.toneContext.currentTime) > Math.max(tone.start, from) + 0.01).length,
  hiddenAt);
  console.log(`tones before the tab was hidden: ${await page.evaluate(() => window.tones.length)}; ` +
    `sounding after: ${heard}`);
  if (heard !== 0) {
    fail('tones sounded in the hidden tab');
  }
  // Back in view, the space bar goes on; a window out of focus pauses too.
  await page.evaluate(() => {
    delete document.hidden;
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await web.type(['SPACE']);
  await web.waitForBlock(paused, boxAt, false);
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await web.waitForBlock(paused, boxAt);
  await page.evaluate(() => window.dispatchEvent(new Event('focus')));
  await web.type(['SPACE']);
  await web.waitForBlock(paused, boxAt, false);

  // An answer: its time.
  const [row] = await answerInClimber(web, reference);
  const time = row.split(',')[0];
  const off = Math.abs(Date.parse(time) - Date.now()) / 1000;
  console.log(`answered at ${time}, ${Math.round(off)} s from now`);
  if (!/\+05:30$/.test(time) || off > 120) {
    fail(`the answer's time should be the local time in ${timezoneId} with +05:30`);
  }
}, { contextOptions: { timezoneId } });
