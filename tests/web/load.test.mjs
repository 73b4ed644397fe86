// Loading the game: the title screen at once and a progress line while it
// loads, one line and a way to try again when a file stalls, is damaged or
// is missing (never a build hint), and no menus until the game is there.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  canvasImage, desktopTitleScreen, firstDifference, openGame, requireEnv, startSite,
} from './harness.mjs';

let site;
before(async () => {
  site = await startSite();
});
after(() => site.stop());

const siteFile = (name) => readFileSync(path.join(requireEnv('SLALOM_WEB_SITE'), name));

// A byte of the wasm's data changed: it still compiles and runs, and would
// draw wrong frames.
function damagedWasm() {
  const bytes = Buffer.from(siteFile('game.wasm'));
  bytes[bytes.length - 100] ^= 0x01;
  return bytes;
}

const cases = [
  { name: 'game.wasm stalls', file: 'game.wasm', answer: null,
    says: 'Loading the game failed: nothing arrived for 20 seconds.' },
  { name: 'game.wasm is damaged', file: 'game.wasm',
    answer: { status: 200, contentType: 'application/wasm', body: damagedWasm() },
    says: 'The game files are damaged.' },
  { name: 'game.js is damaged', file: 'game.js',
    answer: { status: 200, contentType: 'text/javascript', body: Buffer.concat([siteFile('game.js'), Buffer.from('\n;')]) },
    says: 'The game files are damaged.' },
  { name: 'game.wasm is cut short', file: 'game.wasm',
    answer: { status: 200, contentType: 'application/wasm', body: siteFile('game.wasm').subarray(0, 50000) },
    says: 'The game files are damaged.' },
  { name: 'game.wasm is missing', file: 'game.wasm',
    answer: { status: 404, contentType: 'text/plain', body: 'not found' },
    says: 'The game could not be loaded.' },
];

for (const { name, file, answer, says } of cases) {
  test(`${name}: one line and a way to try again, the menus inert meanwhile`, async () => {
    const game = await openGame(site.browser, site.url, {
      waitForTitle: false,
      serveRequest: (request) => {
        if (path.basename(new URL(request.url()).pathname) !== file) return request.continue();
        // No answer at all: the download stalls.
        if (answer !== null) request.respond(answer);
      },
    });
    const { page } = game;
    if (answer === null) {
      assert.match(await page.$eval('#status', (el) => el.textContent), /^Loading the game…/);
      assert.equal(await page.$$eval('.menu-title', (t) => t.length), 0, 'no menu before the game has loaded');
    }
    await page.waitForFunction(() => document.querySelector('#status a') !== null, { timeout: 60000 });
    const status = await page.$eval('#status', (el) => ({ text: el.textContent, link: el.querySelector('a').href }));
    assert.equal(status.text, `${says} Try again.`);
    assert.equal(status.link, site.url);
    assert.equal(await page.$eval('#window', (el) => el.hidden), true);
    assert.equal(await page.evaluate(() => window.slalomFrames.length), 0, 'the game drew no frame');
    await game.close();
  });
}

// The page paints the title screen itself as soon as it is read; the game,
// once loaded, shows the very same pixels in the same place, and adds its
// menus. At a whole scale, at the window's device-pixel ratio, and at a
// scale between.
for (const scale of [1, 1.25, 2]) {
  test(`at a device-pixel ratio of ${scale} the title screen shows before game.wasm has come, and stays as it is`, async () => {
    const held = [];
    const game = await openGame(site.browser, site.url, {
      scale,
      waitForTitle: false,
      serveRequest: (request) => {
        if (path.basename(new URL(request.url()).pathname) !== 'game.wasm') return request.continue();
        held.push(request);
      },
    });
    const { page } = game;
    const shown = async () => {
      const { width, height } = await canvasImage(page);
      return page.evaluate((backing) => {
        const canvas = document.getElementById('screen');
        const { left, top, width, height } = canvas.getBoundingClientRect();
        return { left, top, width, height, backing, scale: Number(canvas.dataset.scale),
          menus: document.querySelectorAll('.menu-title').length };
      }, [width, height]);
    };
    const title = desktopTitleScreen();
    // Fitted at the page's first layout.
    await page.waitForFunction(() => document.getElementById('screen').dataset.fitted !== undefined);
    const before = await shown();
    assert.ok(held.length > 0, 'game.wasm is held back');
    assert.equal(before.menus, 0, 'no menu before the game has loaded');
    assert.match(await page.$eval('#status', (el) => el.textContent), /^Loading the game…/);
    assert.equal(firstDifference(await canvasImage(page), title, before.scale), null);
    assert.equal(await page.evaluate(() => window.slalomFrames.length), 0, 'the game has drawn nothing yet');

    for (const request of held) request.continue();
    await page.waitForFunction(() => window.slalomFrames.length > 0, { timeout: 30000 });
    const after = await shown();
    assert.deepEqual({ ...after, menus: 0 }, before, 'the canvas is where it was, at the same size and scale');
    assert.equal(after.menus, 2, 'the menus come with the game');
    assert.equal(firstDifference(await canvasImage(page), title, after.scale), null);
    assert.equal(await page.$eval('#status', (el) => el.hidden), true);
    assert.deepEqual(game.errors, []);
    await game.close();
  });
}

// A host that serves game.wasm as something other than application/wasm:
// the browser will not compile it as it streams in, and the page compiles
// the checked bytes instead.
test('game.wasm served as plain bytes: the title screen all the same', async () => {
  const game = await openGame(site.browser, site.url, {
    serveRequest: (request) => {
      if (path.basename(new URL(request.url()).pathname) !== 'game.wasm') return request.continue();
      request.respond({ status: 200, contentType: 'application/octet-stream', body: siteFile('game.wasm') });
    },
  });
  assert.equal(await game.page.$eval('#status', (el) => el.hidden), true);
  assert.ok(await game.page.$$eval('.menu-title', (t) => t.length) > 0, 'the menus are there');
  assert.deepEqual(game.errors, []);
  await game.close();
});
