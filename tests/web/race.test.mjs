// A whole run in the browser, started with the mouse from the menus: every
// frame of the race, the goal screen and then the high-score screen are
// the simulator's, pixel for pixel, and the menus are inert meanwhile.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  canvasImage, choose, firstDifference, itemState, menuElement, openGame, raceTicks, readPng,
  simulate, startSite, tickHashes, tickPictures, waitRunFinished, waitRunStarted,
} from './harness.mjs';

// The title, then the 30 frames of the countdown.
const FRAMES_BEFORE_RACE = 31;
// The goal sequence: 125 wipe steps, then the result.
const WIPE_STEPS = 125;

let site;
before(async () => {
  site = await startSite();
});
after(() => site.stop());

// Tries every way a player could reach a greyed-out item during the run.
async function poke(page) {
  await (await menuElement(page, 'ｹﾞｰﾑ')).click();
  assert.deepEqual(
    await Promise.all(['ｽﾀｰﾄ', 'ﾊｲｽｺｱ', '終了'].map(async (c) => (await itemState(page, c)).greyed)),
    [true, true, false], 'during a run only 終了 can be chosen');
  await (await menuElement(page, 'ｽﾀｰﾄ')).click();
  await (await menuElement(page, 'ﾊｲｽｺｱ')).click();
  assert.equal((await itemState(page, 'ｽﾀｰﾄ')).visible, true, 'a greyed item leaves its menu open');
  await page.keyboard.press('Escape');
  assert.equal((await itemState(page, 'ｽﾀｰﾄ')).visible, false, 'Escape closes the menu');
  await (await menuElement(page, 'ｺｰｽ')).click();
  assert.equal((await itemState(page, 'ｺｰｽ')).greyed, true);
  assert.equal((await itemState(page, 'ｺｰｽ3')).visible, false, 'the greyed course menu does not open');
  // Even a release delivered straight to a hidden course item does nothing.
  await (await menuElement(page, 'ｺｰｽ3')).evaluate((el) =>
    el.dispatchEvent(new PointerEvent('pointerup', { bubbles: true, button: 0 })));
}

test('a run of course 1 with no keys: the race, the goal and the high scores', async () => {
  const ticks = raceTicks(simulate(['--course', '1']).summary);
  const sim = simulate(['--course', '1', ...tickPictures(ticks),
    '--png-goal', '@goal.png', '--png-hscore', '@hscore.png']);
  const game = await openGame(site.browser, site.url);
  const { page } = game;
  await (await menuElement(page, 'ｹﾞｰﾑ')).click();
  const beforeStart = await page.evaluate(() => performance.now());
  await (await menuElement(page, 'ｽﾀｰﾄ')).click();
  await waitRunStarted(page);
  await poke(page);
  await waitRunFinished(page);

  const frames = await page.evaluate(() => window.slalomFrames);
  const race = frames.slice(FRAMES_BEFORE_RACE, FRAMES_BEFORE_RACE + ticks);
  assert.deepEqual(race.map((f) => f.hash), tickHashes(sim.dir),
    'the race frames follow the title and 30 countdown frames, one per tick, as simulated');
  // The clock never runs fast. The run's clock starts after beforeStart,
  // and a tick may come late (a busy machine) but never early, so the last
  // race frame, the run's (30 + ticks)th tick, is shown at least that many
  // 100-ms ticks after it, less one for when the first tick falls.
  const sinceStart = race[ticks - 1].at - beforeStart;
  assert.ok(sinceStart >= (30 + ticks - 1) * 100,
    `the run's ${30 + ticks} ticks shown within ${sinceStart} ms of ｽﾀｰﾄ`);

  assert.equal(firstDifference(await canvasImage(page), readPng(path.join(sim.dir, 'goal.png'))), null,
    'the goal screen');
  // Each wipe step after the first shows in a frame of its own and puts
  // only its two new columns on the canvas.
  assert.equal(frames.length, FRAMES_BEFORE_RACE + ticks + WIPE_STEPS + 1, 'the wipe steps and the result');
  const wipe = frames.slice(FRAMES_BEFORE_RACE + ticks + 1, FRAMES_BEFORE_RACE + ticks + WIPE_STEPS);
  const wider = wipe.filter((f) => new Set(f.uploads.map(([x]) => x)).size > 2 || f.uploads.some(([, , w]) => w !== 1));
  assert.deepEqual(wider, [], 'every later wipe step uploads two columns at most');
  assert.deepEqual(await itemState(page, 'ｺｰｽ1'), { greyed: false, checked: true, visible: false });
  assert.equal((await itemState(page, 'ｺｰｽ3')).checked, false);

  const shown = frames.length;
  await choose(page, 'ｹﾞｰﾑ', 'ﾊｲｽｺｱ');
  await page.waitForFunction((n) => window.slalomFrames.length > n, {}, shown);
  assert.equal(firstDifference(await canvasImage(page), readPng(path.join(sim.dir, 'hscore.png'))), null,
    'the high-score screen');
  assert.deepEqual(game.errors, []);
  await game.close();
});
