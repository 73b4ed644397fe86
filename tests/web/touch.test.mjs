// Touch steers as the keys do: a finger held on the right half of the game
// area from before ｽﾀｰﾄ is Right on every tick, and a second finger held
// anywhere adds Shift; the goal screens are the simulator's.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  canvasImage, choose, firstDifference, itemState, menuElement, openGame, readPng, simulate, startSite,
  waitRunFinished, waitRunStarted,
} from './harness.mjs';

let site;
before(async () => {
  site = await startSite();
});
after(() => site.stop());

const cases = [
  { name: 'a finger on the right half', keys: 'r', fingers: [0.75] },
  { name: 'and a second finger anywhere', keys: 'R', fingers: [0.75, 0.25] },
];

for (const { name, keys, fingers } of cases) {
  test(`${name} from before ｽﾀｰﾄ steers the run as ${keys} on every tick`, async () => {
    const sim = simulate(['--course', '1', '--keys', keys.repeat(3000), '--png-goal', '@goal.png']);
    const game = await openGame(site.browser, site.url, { touch: true });
    const { page } = game;
    const box = await page.$eval('#screen', (c) => {
      const r = c.getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width, height: r.height };
    });
    const held = [];
    for (const share of fingers) held.push(await page.touchscreen.touchStart(box.x + box.width * share, box.y + box.height / 2));
    const scrolled = await page.evaluate(() => window.scrollY);
    await choose(page, 'ｹﾞｰﾑ', 'ｽﾀｰﾄ');
    await waitRunStarted(page);
    await waitRunFinished(page);
    for (const touch of held) await touch.end();
    assert.equal(firstDifference(await canvasImage(page), readPng(path.join(sim.dir, 'goal.png'))), null, 'the goal screen');
    assert.equal(await page.evaluate(() => window.scrollY), scrolled, 'the touches did not scroll the page');
    assert.deepEqual(game.errors, []);
    await game.close();
  });
}

test('the menus work by tapping', async () => {
  const game = await openGame(site.browser, site.url, { touch: true });
  const { page } = game;
  await (await menuElement(page, 'ｺｰｽ')).tap();
  assert.equal((await itemState(page, 'ｺｰｽ4')).visible, true, 'a tap opens the menu');
  await (await menuElement(page, 'ｺｰｽ4')).tap();
  await page.waitForFunction(() => window.slalomFrames.length > 1);
  assert.deepEqual(await itemState(page, 'ｺｰｽ4'), { greyed: false, checked: true, visible: false });
  assert.deepEqual(game.errors, []);
  await game.close();
});
