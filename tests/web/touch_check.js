// SPDX-License-Identifier: GPL-3.0-or-later
// A touch screen: the page shows its keypad beside the screen, and a whole
// Zarnix Climber game plays by tapping it, the player's name typed on its
// letters, with the screens as zarnix-sim shows them.
'use strict';
const { run, fail } = require('./support');
const { climberReference, playClimber } = require('./climber_game');

// The sim's key tokens as the keypad's buttons.
const buttons = { SPACE: ' ', ENTER: 'Enter', ESC: 'Escape', UP: 'ArrowUp', DOWN: 'ArrowDown',
  LEFT: 'ArrowLeft', RIGHT: 'ArrowRight' };

run(async (web) => {
  const reference = climberReference(web);
  const page = await web.open('?args=/R');
  if (!await page.isVisible('#keypad')) {
    fail('no keypad on a touch screen');
  }
  // A letter that is not among the keys shown is on the page of letters.
  const tap = async (key) => {
    const onLetters = /^[A-Z]$/.test(key) &&
      !await page.isVisible(`#main-keys [data-key="${key}"]`);
    if (onLetters !== await page.isVisible('#letter-keys')) {
      await page.tap(onLetters ? '[data-letters]' : '[data-numbers]');
    }
    await page.tap(`#keypad button[data-key="${key}"]:visible`);
  };
  const press = async (tokens) => {
    for (const token of tokens) {
      const keys = token.startsWith('"') ? [...token.slice(1, -1)] : [buttons[token] || token];
      for (const key of keys) {
        await tap(key);
      }
    }
  };
  const box = await page.locator('#frame').boundingBox();
  const keypad = await page.locator('#keypad').boundingBox();
  console.log(`screen ${Math.round(box.width)}x${Math.round(box.height)}, keypad at ` +
    `${Math.round(keypad.x)},${Math.round(keypad.y)}`);
  if (Math.abs(box.width * 3 - box.height * 4) > 4 || keypad.y < 0 ||
      keypad.y + keypad.height > 768 || keypad.x < box.x + box.width) {
    fail('the screen is not 4:3 with the whole keypad beside it');
  }
  await page.tap('#start');
  await page.waitForFunction(() => document.documentElement.dataset.started);
  await playClimber(web, reference, press);
}, { contextOptions: { viewport: { width: 1024, height: 768 }, hasTouch: true, isMobile: true } });
