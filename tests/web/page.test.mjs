// The page without a run: the menu bar's captions and how it opens and
// closes, course choice with its check mark, the drawing area crisp at
// every device-pixel ratio, and the line shown without WebAssembly.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  canvasImage, choose, desktopTitleScreen, firstDifference, itemState, menuElement, openGame,
  readPng, requireEnv, simulate, startSite, waitRunStarted,
} from './harness.mjs';

let site;
before(async () => {
  site = await startSite();
});
after(() => site.stop());

const shownItems = (page) => page.$$eval('.menu-item', (items) =>
  items.filter((el) => el.getBoundingClientRect().height > 0).map((el) => el.textContent));

test('the first frame is the desktop window\'s title screen, and the document is titled as the window', async () => {
  const game = await openGame(site.browser, site.url);
  const { page } = game;
  assert.equal(await page.evaluate(() => window.slalomFrames.length), 1);
  assert.equal(firstDifference(await canvasImage(page), desktopTitleScreen()), null);
  assert.equal(await page.title(), 'ザンバロだ！！');
  assert.match(await page.$eval('#version', (el) => el.textContent), new RegExp(`^Version ${requireEnv('SLALOM_VERSION').replaceAll('.', '\\.')}\\. `));
  assert.equal(await page.$eval('#status', (el) => el.hidden), true, 'no loading line is left');
  assert.deepEqual(game.errors, []);
  await game.close();
});

test('the menu bar: captions, check mark, opening and closing', async () => {
  const game = await openGame(site.browser, site.url);
  const { page } = game;
  assert.deepEqual(await page.$$eval('.menu-title', (t) => t.map((el) => el.textContent)), ['ｹﾞｰﾑ', 'ｺｰｽ']);
  assert.deepEqual(await shownItems(page), [], 'no menu is open at first');

  await (await menuElement(page, 'ｹﾞｰﾑ')).click();
  assert.deepEqual(await shownItems(page), ['ｽﾀｰﾄ', 'ﾊｲｽｺｱ', '終了']);
  // With a menu open, pointing at the other title opens that one instead.
  await (await menuElement(page, 'ｺｰｽ')).hover();
  assert.deepEqual(await shownItems(page), ['ｺｰｽ1', 'ｺｰｽ2', 'ｺｰｽ3', 'ｺｰｽ4', 'ｺｰｽ5', 'ｺｰｽ6']);
  const marks = await Promise.all([1, 2, 3, 4, 5, 6].map(async (n) => (await itemState(page, `ｺｰｽ${n}`)).checked));
  assert.deepEqual(marks, [true, false, false, false, false, false]);
  const greyed = await page.$$eval('[data-item]', (els) => els.filter((el) => el.getAttribute('aria-disabled') === 'true'));
  assert.deepEqual(greyed, [], 'nothing is greyed out before a run');

  // Closed by a click on its title, a click elsewhere, or Escape.
  await (await menuElement(page, 'ｺｰｽ')).click();
  assert.deepEqual(await shownItems(page), []);
  await (await menuElement(page, 'ｹﾞｰﾑ')).click();
  await page.mouse.click(300, 300);
  assert.deepEqual(await shownItems(page), []);
  await (await menuElement(page, 'ｹﾞｰﾑ')).click();
  await page.keyboard.press('Escape');
  assert.deepEqual(await shownItems(page), []);
  // Without a menu open, pointing at a title opens nothing.
  await (await menuElement(page, 'ｺｰｽ')).hover();
  assert.deepEqual(await shownItems(page), []);
  assert.deepEqual(game.errors, []);
  await game.close();
});

test('ｽﾀｰﾄ starts the run from the browser\'s event loop, not inside the click', async () => {
  const game = await openGame(site.browser, site.url);
  const { page } = game;
  // Listeners on the document run after the item's own, within the same
  // events of the click; each notes whether the run has begun (ｽﾀｰﾄ greyed).
  await (await menuElement(page, 'ｽﾀｰﾄ')).evaluate((start) => {
    window.startGreyedDuringClick = [];
    for (const type of ['pointerup', 'mouseup', 'click']) {
      document.addEventListener(type, () => window.startGreyedDuringClick.push(
        start.getAttribute('aria-disabled') === 'true'));
    }
  });
  await choose(page, 'ｹﾞｰﾑ', 'ｽﾀｰﾄ');
  await waitRunStarted(page);
  const during = await page.evaluate(() => window.startGreyedDuringClick);
  assert.ok(during.length >= 3, 'the item\'s pointerup, mouseup and click were seen');
  assert.deepEqual(during.filter((greyed) => greyed), [], 'no listener saw the run begun');
  await game.close();
});

// Course 2 chosen: the start line at 1, 1.5 and 2 device pixels per page pixel.
for (const scale of [1, 1.5, 2]) {
  test(`ｺｰｽ2 at a device-pixel ratio of ${scale}: the simulator's start line, every pixel a block of its colour`, async () => {
    const sim = simulate(['--course', '2', '--max-ticks', '1', '--png-at', '0', '@start.png']);
    const game = await openGame(site.browser, site.url, { scale });
    const { page } = game;
    const before = await page.evaluate(() => window.slalomFrames.length);
    await choose(page, 'ｺｰｽ', 'ｺｰｽ2');
    await page.waitForFunction((n) => window.slalomFrames.length > n, {}, before);
    // Device pixels per game pixel: a whole number where the window has the
    // room (two at 1.5 here), else the ratio itself.
    const shown = Number(await page.$eval('#screen', (c) => c.dataset.scale));
    assert.ok(Number.isInteger(shown) || shown === scale, `${shown} device pixels per game pixel`);
    assert.equal(firstDifference(await canvasImage(page), readPng(path.join(sim.dir, 'start.png')), shown), null);
    assert.equal((await itemState(page, 'ｺｰｽ1')).checked, false);
    assert.equal((await itemState(page, 'ｺｰｽ2')).checked, true);
    await game.close();
  });
}

test('without WebAssembly the page says in one line what to install', async () => {
  const game = await openGame(site.browser, site.url, {
    beforeLoad: () => { delete window.WebAssembly; },
    waitForTitle: false,
  });
  const { page } = game;
  assert.equal(await page.$eval('#window', (el) => el.hidden), true);
  assert.equal(await page.$eval('#status', (el) => el.textContent),
    'This game needs WebAssembly: install a current Firefox, Chrome, Edge or Safari.');
  await game.close();
});
