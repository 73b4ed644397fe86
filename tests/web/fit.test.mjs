// The page in any window: at every width and device-pixel ratio the menu
// titles and the whole drawing area are inside the viewport, the drawing
// area is as large as fits and crisp where the window is wide enough, the
// menus open and work, and a resize fits it again.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  canvasImage, choose, firstDifference, itemState, openGame, readPng, simulate, startSite,
} from './harness.mjs';

let site;
before(async () => {
  site = await startSite();
});
after(() => site.stop());

const HEIGHT = 800;
// The pixels are compared where that stays quick; elsewhere the geometry.
const COMPARED = new Set(['320@1', '400@2', '1024@2']);

for (const width of [320, 360, 400, 656, 1024, 1920]) {
  for (const ratio of [1, 2, 3]) {
    test(`${width} CSS px at a device-pixel ratio of ${ratio}`, async () => {
      const game = await openGame(site.browser, site.url, { scale: 1 });
      const { page } = game;
      // Opened at another size: the page fits itself again on the resize.
      await page.setViewport({ width, height: HEIGHT, deviceScaleFactor: ratio });
      await page.waitForFunction((fitted) => document.getElementById('screen').dataset.fitted === fitted, {},
        `${width}x${HEIGHT}@${ratio}`);
      const box = await page.evaluate(() => {
        const rect = (el) => { const r = el.getBoundingClientRect(); return { left: r.left, right: r.right }; };
        const canvas = document.getElementById('screen');
        return {
          titles: [...document.querySelectorAll('.menu-title')].map(rect),
          canvas: rect(canvas),
          viewport: document.documentElement.clientWidth,
          scrollWidth: document.documentElement.scrollWidth,
          scale: Number(canvas.dataset.scale),
        };
      });
      for (const r of [...box.titles, box.canvas]) {
        assert.ok(r.left >= 0 && r.right <= box.viewport, `${JSON.stringify(r)} inside 0..${box.viewport}`);
      }
      assert.ok(box.scrollWidth <= box.viewport, 'nothing reaches beyond the viewport');
      assert.equal((await canvasImage(page)).width, Math.round(640 * box.scale), 'one backing pixel per device pixel');
      if (width >= 656) {
        assert.ok(Number.isInteger(box.scale) || box.scale === ratio, `crisp: ${box.scale} device pixels a game pixel`);
        assert.ok(box.canvas.right - box.canvas.left >= 640, 'at least a page pixel a game pixel');
        assert.ok((box.scale + 1) * 640 / ratio > box.viewport - 16 || (box.scale + 1) * 400 / ratio > HEIGHT - 45,
          'the next whole scale would not fit');
      } else {
        assert.ok(box.canvas.right - box.canvas.left >= box.viewport - 20, 'as wide as the window allows');
      }
      await choose(page, 'ｺｰｽ', 'ｺｰｽ2');
      await page.waitForFunction(() => window.slalomFrames.length > 1);
      assert.equal((await itemState(page, 'ｺｰｽ2')).checked, true, 'the course menu works');
      if (COMPARED.has(`${width}@${ratio}`)) {
        const sim = simulate(['--course', '2', '--max-ticks', '1', '--png-at', '0', '@start.png']);
        assert.equal(firstDifference(await canvasImage(page), readPng(path.join(sim.dir, 'start.png')), box.scale), null);
      }
      assert.deepEqual(game.errors, []);
      await game.close();
    });
  }
}
