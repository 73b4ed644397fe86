// Measures the web edition in headless chromium (or firefox-esr with
// SLALOM_BROWSER=firefox) and prints, for the site and, when
// SLALOM_WEB_SITE_BEFORE names an older build, for that one too in the
// same run:
//  - the files the page loads, with their sizes as served and gzip -9;
//  - the time from navigation to the title screen on the canvas (the first
//    picture put on it, which the page paints itself while the game loads)
//    and to the game's own first frame (the game ready), each against a
//    bare page's first 640 x 400 canvas frame, fresh browser contexts,
//    alternated;
//  - the browser's CPU time during a race against a bare page that paints
//    a 640 x 400 canvas every 100 ms, both in the same browser, alternated,
//    each measured once it has run for 3.5 s.
// With an older build the sites take turns, load by load and round by round.
//
//   npm ci --prefix tests/web
//   SLALOM_WEB_SITE=build-web/site [CPU_ROUNDS=5] node bench/web_measure.mjs
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { choose, launchBrowser, requireEnv, serve } from '../tests/web/harness.mjs';
import { BARE_PAGE, cpuOver } from './browser_cpu.mjs';

const TITLE_LOADS = 7;
// Firefox's own background work moves a round's CPU by up to a third: more
// rounds (CPU_ROUNDS=10) give steadier medians.
const CPU_ROUNDS = Number(process.env.CPU_ROUNDS || 5);
const CPU_WINDOW_MS = 10000;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Runs in every page before its scripts: the time of the first picture put
// on a canvas, and of the game's first frame (the page announces each of
// the game's frames with a slalom-frame event), from the navigation.
// The game's page puts its pictures on the canvas's offscreen side where the
// browser has one.
function watchFirstPicture() {
  for (const proto of [CanvasRenderingContext2D.prototype, globalThis.OffscreenCanvasRenderingContext2D?.prototype]) {
    if (proto === undefined) continue;
    const put = proto.putImageData;
    proto.putImageData = function (...args) {
      put.apply(this, args);
      if (window.firstPicture === undefined) window.firstPicture = performance.now();
    };
  }
  document.addEventListener('slalom-frame', () => {
    if (window.gameFrame === undefined) window.gameFrame = performance.now();
  });
}

async function freshPage(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 900, height: 700 });
  return { page, close: () => context.close() };
}

async function fileSizes(browser, url) {
  const { page, close } = await freshPage(browser);
  const files = [];
  page.on('response', async (r) => {
    const body = await r.buffer().catch(() => Buffer.alloc(0));
    files.push({ name: new URL(r.url()).pathname, bytes: body.length, gzipped: gzipSync(body, { level: 9 }).length });
  });
  await page.goto(url, { waitUntil: 'networkidle0' });
  await close();
  return files;
}

// { picture, frame }: the first picture on a canvas, and with `game` the
// game's first frame.
async function firstPictureAt(browser, url, game) {
  const { page, close } = await freshPage(browser);
  await page.evaluateOnNewDocument(watchFirstPicture);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction((g) => window.firstPicture !== undefined && (!g || window.gameFrame !== undefined),
    { timeout: 30000 }, game);
  const at = await page.evaluate(() => ({ picture: window.firstPicture, frame: window.gameFrame }));
  await close();
  return at;
}

// Right held on course 1: a race of about 17 s, longer than the window,
// which opens once the countdown is over.
async function raceCpu(browser, url) {
  const { page, close } = await freshPage(browser);
  await page.evaluateOnNewDocument(watchFirstPicture);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.firstPicture !== undefined, { timeout: 30000 });
  await page.keyboard.down('ArrowRight');
  await choose(page, 'ｹﾞｰﾑ', 'ｽﾀｰﾄ');
  // ｽﾀｰﾄ greyed: the run has begun (older pages have no run mark).
  await page.waitForFunction(() => [...document.querySelectorAll('.menu-item')]
    .find((el) => el.textContent === 'ｽﾀｰﾄ').getAttribute('aria-disabled') === 'true', { timeout: 30000 });
  await sleep(3500);
  const cpu = await cpuOver(browser, CPU_WINDOW_MS);
  await close();
  return cpu;
}

async function barePageCpu(browser, bareUrl) {
  const { page, close } = await freshPage(browser);
  await page.goto(`${bareUrl}?paint`);
  await sleep(3500);
  const cpu = await cpuOver(browser, CPU_WINDOW_MS);
  await close();
  return cpu;
}

const sites = [['site', requireEnv('SLALOM_WEB_SITE')]];
if (process.env.SLALOM_WEB_SITE_BEFORE) sites.push(['before', process.env.SLALOM_WEB_SITE_BEFORE]);
const bareDir = mkdtempSync(path.join(tmpdir(), 'slalom-bare-'));
writeFileSync(path.join(bareDir, 'index.html'), BARE_PAGE);
const bare = await serve(bareDir);
const served = [];
for (const [name, dir] of sites) served.push({ name, ...(await serve(dir)) });
const browser = await launchBrowser();
console.log(`Browser: ${await browser.version()}`);
try {
  for (const site of served) {
    const files = await fileSizes(browser, site.url);
    console.log(`Files the page loads (${site.name}):`);
    for (const f of files) console.log(`  ${f.name.padEnd(14)} ${String(f.bytes).padStart(9)} bytes, ${String(f.gzipped).padStart(8)} gzip -9`);
    const total = (key) => files.reduce((sum, f) => sum + f[key], 0);
    console.log(`  ${'total'.padEnd(14)} ${String(total('bytes')).padStart(9)} bytes, ${String(total('gzipped')).padStart(8)} gzip -9`);
  }

  // The sites take turns, each load followed by a bare page's, so that a
  // machine busier at one time than another weighs on all of them alike.
  for (const site of served) Object.assign(site, { title: [], ready: [], barePage: [], ratios: [] });
  for (let i = 0; i < TITLE_LOADS; i++) {
    for (const site of served) {
      const { picture, frame } = await firstPictureAt(browser, site.url, true);
      site.title.push(picture);
      site.ready.push(frame);
      site.barePage.push((await firstPictureAt(browser, bare.url, false)).picture);
    }
  }
  const spread = (xs) => `median ${median(xs).toFixed(0)} ms (${Math.min(...xs).toFixed(0)}–${Math.max(...xs).toFixed(0)})`;
  for (const { name, title, ready, barePage } of served) {
    console.log(`Navigation to the first canvas picture, ${TITLE_LOADS} fresh loads each (${name}): ` +
      `title on the canvas ${spread(title)}, game ready ${spread(ready)}, bare page ${spread(barePage)}; ` +
      `ratio title ${(median(title) / median(barePage)).toFixed(2)}, game ready ${(median(ready) / median(barePage)).toFixed(2)}`);
  }

  for (let round = 1; round <= CPU_ROUNDS; round++) {
    for (const site of served) {
      const race = await raceCpu(browser, site.url);
      const barePaint = await barePageCpu(browser, bare.url);
      site.ratios.push(race / barePaint);
      console.log(`CPU (${site.name}), round ${round}: race ${(race * 100).toFixed(1)} % of a core, bare canvas page ` +
        `${(barePaint * 100).toFixed(1)} %, ratio ${(race / barePaint).toFixed(2)}`);
    }
  }
  for (const { name, ratios } of served) {
    console.log(`CPU ratio race / bare page (${name}): median ${median(ratios).toFixed(2)} ` +
      `(${[...ratios].sort((a, b) => a - b).map((r) => r.toFixed(2)).join(' ')})`);
  }
} finally {
  await browser.close();
  for (const s of served) s.stop();
  bare.stop();
}
