// The menus by keyboard alone, as in the window: F10 or Alt at idle puts the
// keyboard on the menu bar, the arrows move through titles and items, Enter
// chooses, Escape gives the keyboard back; the bar carries the WAI-ARIA
// menubar roles and states; during a run no key reaches the bar.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  canvasImage, firstDifference, itemState, openGame, readPng, simulate, startSite,
  waitRunFinished, waitRunStarted,
} from './harness.mjs';

let site;
before(async () => {
  site = await startSite();
});
after(() => site.stop());

const focused = (page) => page.evaluate(() => {
  const el = document.activeElement;
  return el === document.body ? null : { text: el.textContent, role: el.getAttribute('role') };
});

const roles = (page) => page.evaluate(() => ({
  bar: document.getElementById('menubar').getAttribute('role'),
  titles: [...document.querySelectorAll('.menu-title')].map((el) =>
    [el.textContent, el.getAttribute('role'), el.getAttribute('aria-haspopup')]),
  popups: [...document.querySelectorAll('.menu-popup')].map((el) => el.getAttribute('role')),
  items: [...document.querySelectorAll('.menu-item')].map((el) =>
    [el.textContent, el.getAttribute('role'), el.getAttribute('aria-checked'), el.getAttribute('aria-disabled')]),
}));

for (const key of ['F10', 'Alt']) {
  test(`${key} highlights the first title; Escape gives the keyboard back`, async () => {
    const game = await openGame(site.browser, site.url);
    const { page } = game;
    await page.keyboard.press(key);
    assert.deepEqual(await focused(page), { text: 'ｹﾞｰﾑ', role: 'menuitem' });
    await page.keyboard.press('ArrowRight');
    assert.deepEqual(await focused(page), { text: 'ｺｰｽ', role: 'menuitem' });
    await page.keyboard.press('ArrowDown');
    assert.deepEqual(await focused(page), { text: 'ｺｰｽ1', role: 'menuitemcheckbox' });
    assert.equal((await itemState(page, 'ｺｰｽ1')).visible, true);
    await page.keyboard.press('Escape');
    assert.equal((await itemState(page, 'ｺｰｽ1')).visible, false);
    assert.equal(await focused(page), null, 'the game has the keyboard again');
    assert.deepEqual(game.errors, []);
    await game.close();
  });
}

test('ｺｰｽ3, then ｽﾀｰﾄ, with the keyboard alone: the simulator\'s goal; no key reaches the bar in the run', async () => {
  const sim = simulate(['--course', '3', '--png-goal', '@goal.png']);
  const game = await openGame(site.browser, site.url);
  const { page } = game;
  assert.deepEqual(await roles(page), {
    bar: 'menubar',
    titles: [['ｹﾞｰﾑ', 'menuitem', 'menu'], ['ｺｰｽ', 'menuitem', 'menu']],
    popups: ['menu', 'menu'],
    items: [['ｽﾀｰﾄ', 'menuitem', null, 'false'], ['ﾊｲｽｺｱ', 'menuitem', null, 'false'], ['終了', 'menuitem', null, 'false'],
      ...[1, 2, 3, 4, 5, 6].map((n) => [`ｺｰｽ${n}`, 'menuitemcheckbox', String(n === 1), 'false'])],
  });
  for (const key of ['F10', 'ArrowRight', 'Enter', 'ArrowDown', 'ArrowDown', 'Enter']) await page.keyboard.press(key);
  await page.waitForFunction(() => [...document.querySelectorAll('.menu-item')]
    .find((el) => el.textContent === 'ｺｰｽ3').getAttribute('aria-checked') === 'true');
  assert.equal(await focused(page), null);
  for (const key of ['F10', 'ArrowDown', 'Enter']) await page.keyboard.press(key);
  await waitRunStarted(page);
  assert.deepEqual((await roles(page)).items.slice(0, 3).map(([, , , disabled]) => disabled), ['true', 'true', 'false']);
  for (const key of ['F10', 'Alt', 'Tab', 'Enter']) await page.keyboard.press(key);
  assert.equal(await focused(page), null, 'the bar never took the keyboard');
  await waitRunFinished(page);
  assert.equal(firstDifference(await canvasImage(page), readPng(path.join(sim.dir, 'goal.png'))), null, 'the goal screen');
  assert.deepEqual(game.errors, []);
  await game.close();
});
