// 終了 ends the game in the page, from the title screen and in the middle of
// a run: nothing is drawn any more, the menus are gone, and the page says
// so and how to play again.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { choose, menuElement, openGame, startSite, waitRunStarted } from './harness.mjs';

let site;
before(async () => {
  site = await startSite();
});
after(() => site.stop());

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function expectEnded(page) {
  await page.waitForFunction(() => document.getElementById('window').hidden, { timeout: 10000 });
  const status = await page.$eval('#status', (el) => ({ text: el.textContent, hidden: el.hidden }));
  assert.equal(status.hidden, false);
  assert.match(status.text, /The game has ended\..*Reload the page to play again/);
  // Nothing runs any more: no frame is drawn, keys and clicks go nowhere.
  const frames = await page.evaluate(() => window.slalomFrames.length);
  await page.keyboard.press('ArrowLeft');
  await (await menuElement(page, 'ｽﾀｰﾄ')).evaluate((el) =>
    el.dispatchEvent(new PointerEvent('pointerup', { bubbles: true, button: 0 })));
  await sleep(1000);
  assert.equal(await page.evaluate(() => window.slalomFrames.length), frames);
}

const cases = [
  { name: 'on the title screen', start: false },
  { name: 'in the middle of a run', start: true },
];

for (const { name, start } of cases) {
  test(`終了 ${name} ends the game`, async () => {
    const game = await openGame(site.browser, site.url);
    const { page } = game;
    if (start) {
      await choose(page, 'ｹﾞｰﾑ', 'ｽﾀｰﾄ');
      await waitRunStarted(page);
      // Into the race: the countdown takes three seconds.
      await page.waitForFunction(() => window.slalomFrames.length > 40, { timeout: 30000 });
    }
    await choose(page, 'ｹﾞｰﾑ', '終了');
    await expectEnded(page);
    // The link starts the game again from its title screen.
    await Promise.all([page.waitForNavigation(), page.click('#status a')]);
    await page.waitForFunction(() => window.slalomFrames.length > 0, { timeout: 30000 });
    assert.equal(await page.$eval('#window', (el) => el.hidden), false);
    assert.deepEqual(game.errors, []);
    await game.close();
  });
}
