// What putting a frame on a 640 x 400 canvas costs the page, as the
// browser shows it: every 100 ms a page changes a row of an image in
// WebAssembly memory (as the game's is) and puts either three parts of
// 40 x 30 pixels of it (a race frame's few changed parts) or all of it,
// timing the puts of each frame; printed as the mean time a frame, for
// each way in turn, ROUNDS rounds (3). In chromium the parts cost a small
// share of the whole; in firefox-esr the first put after the canvas was
// shown costs about what the whole does, whatever its size.
//
//   npm ci --prefix tests/web
//   [SLALOM_BROWSER=firefox] [ROUNDS=3] node bench/web_put_cost.mjs
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launchBrowser, serve } from '../tests/web/harness.mjs';

const ROUNDS = Number(process.env.ROUNDS || 3);
const FRAMES_SKIPPED = 5;

// The canvas is the game's: opaque and desynchronized.
const PAGE = `<!doctype html><meta charset="utf-8"><title>put cost</title>
<canvas id="c" width="640" height="400"></canvas><script>
  const whole = location.search === '?whole';
  const ctx = document.getElementById('c').getContext('2d', { alpha: false, desynchronized: true });
  const memory = new WebAssembly.Memory({ initial: 320 });
  const image = new ImageData(new Uint8ClampedArray(memory.buffer, 4 << 20, 640 * 400 * 4), 640, 400);
  const pixels = new Uint32Array(memory.buffer, 4 << 20, 640 * 400);
  pixels.fill(0xff8080ff);
  ctx.putImageData(image, 0, 0);
  const times = [];
  let n = 0;
  setInterval(() => {
    n++;
    const row = 100 + (n % 5);
    pixels.fill(0xff000000 + n, 640 * row, 640 * (row + 1));
    const start = performance.now();
    if (whole) ctx.putImageData(image, 0, 0);
    else for (let k = 0; k < 3; k++) ctx.putImageData(image, 0, 0, 100 + k * 150, row, 40, 30);
    times.push(performance.now() - start);
  }, 100);
  setTimeout(() => {
    const kept = times.slice(${FRAMES_SKIPPED});
    window.meanMs = kept.reduce((a, b) => a + b, 0) / kept.length;
  }, 8000);
</script>`;

const dir = mkdtempSync(path.join(tmpdir(), 'slalom-put-cost-'));
writeFileSync(path.join(dir, 'index.html'), PAGE);
const site = await serve(dir);
const browser = await launchBrowser();
try {
  for (let round = 1; round <= ROUNDS; round++) {
    const line = [];
    for (const way of ['parts', 'whole']) {
      const page = await browser.newPage();
      await page.goto(`${site.url}?${way}`);
      await page.waitForFunction(() => window.meanMs !== undefined, { timeout: 60000 });
      line.push(`${way === 'parts' ? 'three 40 x 30 parts' : 'the whole canvas'} ${(1000 * await page.evaluate(() => window.meanMs)).toFixed(0)} us a frame`);
      await page.close();
    }
    console.log(`round ${round}: ${line.join(', ')}`);
  }
} finally {
  await browser.close();
  site.stop();
}
