// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up tunes reach Web Audio as zarnix-sim logs them: the same
// notes in the same order, each square wave at its pitch for its length,
// each starting after the one before as in zarnix-sim; none with /N in the
// address. While the title waits in silence the audio context rests
// (suspended), and the tune of the space bar wakes it, its notes still as
// zarnix-sim spaces them. The test listens at the browser's own
// OscillatorNode and AudioContext; the page knows nothing of it.
'use strict';
const { run, sim, simFolder, fail } = require('./support');

// Each tone as its note: the same pitch and length, and as far after the
// first tone as the note after the first note (within 60 ms).
function compareTones(notes, tones) {
  const first = tones[0].start * 1000;
  for (let i = 0; i < notes.length; ++i) {
    const note = notes[i];
    const tone = tones[i];
    const length = (tone.stop - tone.start) * 1000;
    const at = tone.start * 1000 - first;
    const simAt = note.time - notes[0].time;
    const text = `tone ${i}: ${tone.frequency.toFixed(2)} Hz ${length.toFixed(1)} ms at ${at.toFixed(0)}` +
      ` ms; zarnix-sim ${note.frequency} Hz ${note.length} ms at ${simAt} ms`;
    if (tone.type !== 'square' || Math.round(tone.frequency) !== note.frequency ||
        Math.abs(length - note.length) > 1 || Math.abs(at - simAt) > 60) {
      fail(text);
    }
    if (i < 3 || i === notes.length - 1) {
      console.log(text);
    }
  }
}

run(async (web) => {
  await web.context.addInitScript(() => {
    window.heardTones = [];
    window.audioContexts = [];
    const Original = window.AudioContext;
    window.AudioContext = class extends Original {
      constructor(...options) {
        super(...options);
        window.audioContexts.push(this);
      }
    };
    const start = OscillatorNode.prototype.start;
    const stop = OscillatorNode.prototype.stop;
    OscillatorNode.prototype.start = function (when = 0) {
      this.heard = { type: this.type, frequency: this.frequency.value,
        start: Math.max(when, this.context.currentTime) };
      window.heardTones.push(this.heard);
      return start.call(this, when);
    };
    OscillatorNode.prototype.stop = function (when = 0) {
      if (this.heard && this.heard.stop === undefined) {
        this.heard.stop = Math.max(when, this.context.currentTime);
      }
      return stop.call(this, when);
    };
  });
  const folder = simFolder(web, 'sim');
  const spaceAt = 800;
  const log = sim(web.build, folder, { keys: `${spaceAt} SPACE\n`, until: spaceAt + 200 });
  const notesOf = (from, to) => log.filter((f) => f[1] === 'note' && f[2] !== '0' &&
      Number(f[0]) >= from && Number(f[0]) < to)
    .map((f) => ({ time: Number(f[0]) * 10, frequency: Number(f[2]), length: Number(f[3]) }));
  const notes = notesOf(0, spaceAt);
  const spaceNotes = notesOf(spaceAt, spaceAt + 200).slice(0, 20);
  if (notes.length < 10 || spaceNotes.length < 10) {
    fail(`zarnix-sim logged only ${notes.length} + ${spaceNotes.length} notes`);
  }

  await web.open();
  await web.start();
  await web.page.waitForFunction((count) => window.heardTones.length >= count &&
    window.heardTones[count - 1].stop !== undefined, notes.length, { timeout: 30000 })
    .catch(() => {});
  const tones = await web.page.evaluate(() => window.heardTones);
  console.log(`zarnix-sim: ${notes.length} notes; Web Audio: ${tones.length} tones`);
  if (tones.length < notes.length) {
    fail(`only ${tones.length} tones reached Web Audio`);
  }
  compareTones(notes, tones);

  await web.page.waitForFunction(() => window.audioContexts[0].state === 'suspended');
  console.log('the title waits silently: the audio context is suspended');
  await web.waitForTitle();
  await web.type(['SPACE']);
  await web.page.waitForFunction((wanted) => window.heardTones.length >= wanted &&
    window.audioContexts[0].state === 'running', tones.length + spaceNotes.length);
  const spaceTones = (await web.page.evaluate(() => window.heardTones)).slice(tones.length);
  compareTones(spaceNotes, spaceTones);

  // The command line from the address: /N, sound off.
  await web.open('?args=/N');
  await web.start();
  // By the title's scroll the tunes would have started.
  await web.waitForEvent('picture', /^3\t/);
  await web.waitForEvent('shown');
  const silent = await web.page.evaluate(() => window.heardTones.length);
  console.log(`with /N: ${silent} tones`);
  if (silent !== 0) {
    fail('index.html?args=/N still sounds');
  }
}, { clockRate: 1 });
