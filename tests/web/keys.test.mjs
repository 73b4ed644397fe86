// The steering keys in the browser, with real key events: a key held from
// before ｽﾀｰﾄ (through the menu, with the browser's repeats) steers from the
// first race tick; a key held while the page loses the keyboard counts as
// released; no other key changes the run; none of the three scrolls.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  canvasImage, choose, firstDifference, openGame, raceTicks, readPng, simulate, startSite,
  tickHashes, tickPictures, waitRunFinished, waitRunStarted,
} from './harness.mjs';

const FRAMES_BEFORE_RACE = 31;

let site;
before(async () => {
  site = await startSite();
});
after(() => site.stop());

// Simulates course 1 with `keys` (one character per tick), with a picture
// of every race tick and of the goal; no keys when `keys` is empty.
function simulateRun(keys) {
  const run = ['--course', '1', ...(keys ? ['--keys', keys] : [])];
  const ticks = raceTicks(simulate(run).summary);
  const sim = simulate([...run, ...tickPictures(ticks), '--png-goal', '@goal.png']);
  return { ticks, ...sim };
}

// Calls `act` every `ms` until the run is over.
function repeatDuringRun(page, ms, act) {
  let running = true;
  const loop = (async () => {
    while (running) {
      await act();
      await new Promise((r) => setTimeout(r, ms));
    }
  })();
  return async () => {
    running = false;
    await loop;
  };
}

async function expectRun(page, sim) {
  const frames = await page.evaluate(() => window.slalomFrames);
  const race = frames.slice(FRAMES_BEFORE_RACE, FRAMES_BEFORE_RACE + sim.ticks).map((f) => f.hash);
  assert.deepEqual(race, tickHashes(sim.dir), 'every race frame is the simulated one of its tick');
  assert.equal(firstDifference(await canvasImage(page), readPng(path.join(sim.dir, 'goal.png'))), null,
    'the goal screen');
}

test('Right held from before ｽﾀｰﾄ, repeating, steers on every tick', async () => {
  const sim = simulateRun('r'.repeat(3000));
  const game = await openGame(site.browser, site.url);
  const { page } = game;
  await page.keyboard.down('ArrowRight');
  await choose(page, 'ｹﾞｰﾑ', 'ｽﾀｰﾄ');
  await waitRunStarted(page);
  // A held key repeats: puppeteer sends every further down as a repeat.
  const stop = repeatDuringRun(page, 250, () => page.keyboard.down('ArrowRight'));
  await waitRunFinished(page);
  await stop();
  await page.keyboard.up('ArrowRight');
  await expectRun(page, sim);
  assert.deepEqual(game.errors, []);
  await game.close();
});

test('a key held while the page loses the keyboard is released; other keys do nothing', async () => {
  const sim = simulateRun('');
  const game = await openGame(site.browser, site.url);
  const { page } = game;
  await page.keyboard.down('ArrowRight');
  await page.keyboard.down('Shift');
  // Another tab takes the keyboard, the keys are released there, and the
  // page never hears of it.
  const other = await page.browserContext().newPage();
  await other.bringToFront();
  await page.waitForFunction(() => !document.hasFocus());
  await page.bringToFront();
  await other.close();
  await choose(page, 'ｹﾞｰﾑ', 'ｽﾀｰﾄ');
  await waitRunStarted(page);
  const others = ['ArrowUp', 'ArrowDown', ' ', 'Enter', 'z', 'Control', 'Alt', 'Tab', 'PageDown'];
  let next = 0;
  const stop = repeatDuringRun(page, 150, () => page.keyboard.press(others[next++ % others.length]));
  await waitRunFinished(page);
  await stop();
  await expectRun(page, sim);
  assert.deepEqual(game.errors, []);
  await game.close();
});

test('no key scrolls the page while the game has the keyboard; shortcuts and Tab stay the browser\'s', async () => {
  const game = await openGame(site.browser, site.url);
  // dispatchEvent answers false when a listener prevented the default.
  const cases = [
    ...['ArrowLeft', 'ArrowRight', 'Shift', 'ArrowDown', 'ArrowUp', ' ', 'PageUp', 'PageDown', 'Home', 'End']
      .map((key) => ({ key, prevented: true })),
    { key: 'ArrowLeft', altKey: true, prevented: false },
    { key: 'ArrowDown', ctrlKey: true, prevented: false },
    { key: 'End', metaKey: true, prevented: false },
    { key: 'Tab', prevented: false },
    { key: 'a', prevented: false },
  ];
  const prevented = await game.page.evaluate((list) => list.map(({ prevented, ...init }) =>
    !document.body.dispatchEvent(new KeyboardEvent('keydown', { ...init, bubbles: true, cancelable: true }))), cases);
  assert.deepEqual(prevented, cases.map((c) => c.prevented));
  await game.close();
});
