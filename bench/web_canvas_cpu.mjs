// Which side of a canvas the page should put its frames on, by what the
// browser spends: the browser's CPU over 10 s of a page that every 100 ms
// puts three 40 x 30 parts of an image (a race frame's few changed parts)
// on a 640 x 400 canvas, drawn on with the desynchronized hint or on the
// canvas's offscreen side, against the bare page web_measure.mjs measures
// against (the whole canvas put every 100 ms). Fresh contexts, taken in
// turn, ROUNDS rounds (6); prints each round and the medians. In
// firefox-esr, which does not take the hint, the offscreen side skips a
// page frame a frame.
//
//   npm ci --prefix tests/web
//   [SLALOM_BROWSER=firefox] [ROUNDS=6] node bench/web_canvas_cpu.mjs
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launchBrowser, serve } from '../tests/web/harness.mjs';
import { BARE_PAGE, cpuOver } from './browser_cpu.mjs';

const ROUNDS = Number(process.env.ROUNDS || 6);
const SETTLE_MS = 3500;
const WINDOW_MS = 10000;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const PAGE = `<!doctype html><meta charset="utf-8"><title>canvas cpu</title>
<canvas id="c" width="640" height="400"></canvas><script>
  const way = location.search.slice(1);
  const canvas = document.getElementById('c');
  const surface = way === 'offscreen' ? canvas.transferControlToOffscreen() : canvas;
  const ctx = surface.getContext('2d', { alpha: false, desynchronized: true });
  const image = ctx.createImageData(640, 400);
  const pixels = new Uint32Array(image.data.buffer);
  pixels.fill(0xff8080ff);
  ctx.putImageData(image, 0, 0);
  let n = 0;
  setInterval(() => {
    const row = 100 + (++n % 5);
    pixels.fill(0xff000000 + n, 640 * row, 640 * (row + 1));
    for (let k = 0; k < 3; k++) ctx.putImageData(image, 0, 0, 100 + k * 150, row, 40, 30);
  }, 100);
</script>`;

const WAYS = { bare: 'the bare page', canvas: 'parts on the canvas', offscreen: 'parts on its offscreen side' };
const dir = mkdtempSync(path.join(tmpdir(), 'slalom-canvas-cpu-'));
writeFileSync(path.join(dir, 'index.html'), PAGE);
writeFileSync(path.join(dir, 'bare.html'), BARE_PAGE);
const site = await serve(dir);
const browser = await launchBrowser();
const cpu = Object.fromEntries(Object.keys(WAYS).map((way) => [way, []]));
try {
  console.log(`Browser: ${await browser.version()}`);
  for (let round = 1; round <= ROUNDS; round++) {
    const line = [];
    for (const way of Object.keys(WAYS)) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width: 900, height: 700 });
      await page.goto(way === 'bare' ? `${site.url}bare.html?paint` : `${site.url}?${way}`);
      await sleep(SETTLE_MS);
      cpu[way].push(await cpuOver(browser, WINDOW_MS));
      await context.close();
      line.push(`${WAYS[way]} ${(100 * cpu[way].at(-1)).toFixed(1)} %`);
    }
    console.log(`round ${round}: ${line.join(', ')} of a core`);
  }
  const bare = median(cpu.bare);
  console.log(`medians: ${Object.keys(WAYS).map((way) => `${WAYS[way]} ${(100 * median(cpu[way])).toFixed(1)} % ` +
    `(${(median(cpu[way]) / bare).toFixed(2)} x the bare page)`).join(', ')}`);
} finally {
  await browser.close();
  site.stop();
}
