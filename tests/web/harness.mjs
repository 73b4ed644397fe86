// What the browser tests share: the site served from 127.0.0.1, headless
// Debian chromium or firefox-esr driven by puppeteer-core, the menus clicked as a player
// clicks them, the canvas read back, and the simulator's pictures to
// compare it with.
//
// Environment: SLALOM_WEB_SITE (the folder of static files), SLALOM_SIM
// (the slalom-sim executable) and SLALOM_TITLE_SHOT (slalom-title-shot).
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { PNG } from 'pngjs';
import puppeteer from 'puppeteer-core';

export const WIDTH = 640;
export const HEIGHT = 400;
// A whole run, countdown to goal, takes about 25 s of real time on the
// longest script used here; a busy machine may stretch it.
export const RUN_TIMEOUT_MS = 120000;

export function requireEnv(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set`);
  return value;
}

// --- the static site on 127.0.0.1 ---

// Serves `dir` on a free port of 127.0.0.1; resolves to { url, stop }.
export function serve(dir) {
  const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
    '--directory', dir], { stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.once('exit', (code) => reject(new Error(`http.server exited with ${code}`)));
    const lines = readline.createInterface({ input: server.stdout });
    lines.on('line', (line) => {
      const port = /port (\d+)/.exec(line)?.[1];
      if (port === undefined) return;
      lines.close();
      resolve({ url: `http://127.0.0.1:${port}/`, stop: () => server.kill() });
    });
  });
}

// --- the browser ---

// Debian's chromium, or with SLALOM_BROWSER=firefox Debian's firefox-esr,
// which puppeteer drives through WebDriver BiDi.
export const BROWSER = process.env.SLALOM_BROWSER || 'chromium';

export function launchBrowser() {
  if (BROWSER === 'firefox') {
    return puppeteer.launch({ browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true });
  }
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--mute-audio'],
  });
}

// A fresh page of its own browser context (no shared cache or storage),
// `scale` device pixels per page pixel. `beforeLoad` runs in the page before
// any of its own scripts. Without `hashFrames` the frames are only timed,
// which costs the page nothing to speak of. `serveRequest(request)`, when
// given, answers every request of the page itself (puppeteer's request
// interception): it may continue it, respond otherwise or leave it hanging.
// With `touch` the page is on a touch screen.
export async function openGame(browser, url, {
  scale = 1, beforeLoad, waitForTitle = true, hashFrames = true, serveRequest, touch = false,
} = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  if (serveRequest) {
    await page.setRequestInterception(true);
    page.on('request', serveRequest);
  }
  await page.setViewport({ width: 900, height: 700, deviceScaleFactor: scale, hasTouch: touch });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.evaluateOnNewDocument(recordFrames, hashFrames);
  await page.goto(url, { waitUntil: waitForTitle ? 'load' : 'domcontentloaded' });
  if (waitForTitle) await page.waitForFunction(() => window.slalomFrames.length > 0, { timeout: 30000 });
  return { page, errors, close: () => context.close() };
}

// Runs in the page: keeps every frame the game shows, in order (the page
// announces each with a `slalom-frame` event carrying the whole image), as
// the time it was shown, the rectangles put on a canvas for it (x, y,
// width, height) and (with `hash`) a hash of its pixels.
export function recordFrames(hash) {
  window.slalomFrames = [];
  let uploads = [];
  // The page puts its pixels on the canvas's offscreen side where the
  // browser has one, else on the canvas itself.
  for (const proto of [CanvasRenderingContext2D.prototype, globalThis.OffscreenCanvasRenderingContext2D?.prototype]) {
    if (proto === undefined) continue;
    const put = proto.putImageData;
    proto.putImageData = function (image, ...rest) {
      put.call(this, image, ...rest);
      uploads.push(rest.length >= 6 ? rest.slice(2, 6) : [0, 0, image.width, image.height]);
    };
  }
  document.addEventListener('slalom-frame', (e) => {
    const frame = { at: performance.now(), uploads };
    uploads = [];
    if (hash) {
      // FNV-1a over the pixels as 32-bit words.
      const data = e.detail.data;
      const words = new Uint32Array(data.buffer, data.byteOffset, data.length / 4);
      let h = 0x811c9dc5;
      for (let i = 0; i < words.length; i++) h = Math.imul(h ^ words[i], 0x01000193) >>> 0;
      frame.hash = h;
    }
    window.slalomFrames.push(frame);
  });
}

// The same hash of an RGBA image read in Node.
export function frameHash(rgba) {
  const words = new Uint32Array(rgba.buffer, rgba.byteOffset, rgba.length / 4);
  let hash = 0x811c9dc5;
  for (let i = 0; i < words.length; i++) hash = Math.imul(hash ^ words[i], 0x01000193) >>> 0;
  return hash;
}

// --- the menus, as a player uses them ---

export async function menuElement(page, caption) {
  const handles = await page.$$('.menu-title, .menu-item');
  for (const h of handles) {
    if ((await h.evaluate((el) => el.textContent)) === caption) return h;
  }
  throw new Error(`no menu element "${caption}"`);
}

// Clicks the menu title, then the item, with the mouse.
export async function choose(page, menu, item) {
  await (await menuElement(page, menu)).click();
  await (await menuElement(page, item)).click();
}

export async function itemState(page, caption) {
  return (await menuElement(page, caption)).evaluate((el) => ({
    greyed: el.getAttribute('aria-disabled') === 'true',
    checked: el.getAttribute('aria-checked') === 'true',
    visible: el.getBoundingClientRect().height > 0,
  }));
}

// Waits for a run started by ｽﾀｰﾄ to begin and to finish (the goal sequence
// is over and its screen is on the canvas), as the page marks it on the
// game's window.
export async function waitRunStarted(page) {
  await page.waitForFunction(() => document.getElementById('window').dataset.run === 'on',
    { timeout: 30000 });
}

export async function waitRunFinished(page) {
  await page.waitForFunction(() => document.getElementById('window').dataset.run === 'off',
    { timeout: RUN_TIMEOUT_MS, polling: 100 });
}

// --- pictures ---

// The canvas's backing store as { width, height, data (RGBA) }.
export async function canvasImage(page) {
  const url = await page.$eval('#screen', (c) => c.toDataURL('image/png'));
  return PNG.sync.read(Buffer.from(url.slice(url.indexOf(',') + 1), 'base64'));
}

export function readPng(file) {
  return PNG.sync.read(readFileSync(file));
}

// The first device pixel of `image` that does not take the colour of a game
// pixel of `expected` under it, at `scale` device pixels per game pixel, or
// null. At a whole scale each game pixel is a block of its own colour; at
// any other a device pixel across two game pixels takes one of their
// colours, never a blend (below one device pixel a game pixel, one of the
// colours of the game pixels it covers).
export function firstDifference(image, expected, scale = 1) {
  const width = Math.round(expected.width * scale);
  const height = Math.round(expected.height * scale);
  if (image.width !== width || image.height !== height) {
    return `size ${image.width}x${image.height}, expected ${width}x${height}`;
  }
  const under = (v, size) => {
    const all = [];
    for (let g = Math.floor(v / scale); g <= Math.floor((v + 1) / scale - 1e-9) && g < size; g++) all.push(g);
    return all;
  };
  for (let y = 0; y < image.height; y++) {
    const rows = under(y, expected.height);
    for (let x = 0; x < image.width; x++) {
      const i = (y * image.width + x) * 4;
      const cols = under(x, expected.width);
      const matches = rows.some((gy) => cols.some((gx) => samePixel(image.data, i, expected.data, (gy * expected.width + gx) * 4)));
      if (!matches) {
        const j = (rows[0] * expected.width + cols[0]) * 4;
        return `device pixel (${x}, ${y}): ${rgb(image.data, i)}, expected ${rgb(expected.data, j)}`;
      }
    }
  }
  return null;
}

function samePixel(a, i, b, j) {
  return a[i] === b[j] && a[i + 1] === b[j + 1] && a[i + 2] === b[j + 2] && a[i + 3] === b[j + 3];
}

function rgb(data, i) {
  return `rgb(${data[i]}, ${data[i + 1]}, ${data[i + 2]})`;
}

// --- scratch folders ---

// Every folder a test file makes lives in one of the process's own, removed
// when the process ends however it ends, so no run leaves any behind.
let scratch = null;
export function scratchDir(prefix) {
  if (scratch === null) {
    scratch = mkdtempSync(path.join(tmpdir(), 'slalom-web-'));
    const remove = () => rmSync(scratch, { recursive: true, force: true });
    process.on('exit', remove);
  }
  return mkdtempSync(path.join(scratch, prefix));
}

// --- the simulator ---

// Runs slalom-sim with `args`, writing its pictures into a fresh folder;
// returns { dir, summary } where summary is its last line.
export function simulate(args) {
  const dir = scratchDir('sim-');
  const withFiles = args.map((a) => (a.startsWith('@') ? path.join(dir, a.slice(1)) : a));
  const out = execFileSync(requireEnv('SLALOM_SIM'), withFiles, { encoding: 'utf8', maxBuffer: 1 << 26 });
  return { dir, summary: out.trim().split('\n').pop() };
}

// The race ticks of a simulated run as picture options for slalom-sim:
// tick-0001.png ... for ticks 1..count.
export function tickPictures(count) {
  const args = [];
  for (let t = 1; t <= count; t++) args.push('--png-at', String(t), `@tick-${String(t).padStart(4, '0')}.png`);
  return args;
}

export function tickHashes(dir) {
  return readdirSync(dir).filter((f) => f.startsWith('tick-')).sort()
    .map((f) => frameHash(readPng(path.join(dir, f)).data));
}

// The desktop window's title screen: the drawing area under its menu bar,
// as slalom-title-shot (SLALOM_TITLE_SHOT) draws the window.
export function desktopTitleScreen() {
  const file = path.join(scratchDir('title-'), 'title.png');
  execFileSync(requireEnv('SLALOM_TITLE_SHOT'), [file]);
  const shot = readPng(file);
  const area = new PNG({ width: WIDTH, height: HEIGHT });
  PNG.bitblt(shot, area, 0, shot.height - HEIGHT, WIDTH, HEIGHT, 0, 0);
  return area;
}

// Race ticks of a run: from `# goal raceTime=63 ...`.
export function raceTicks(summary) {
  const ticks = /raceTime=(\d+)/.exec(summary)?.[1];
  if (ticks === undefined) throw new Error(`the simulated run did not finish: ${summary}`);
  return Number(ticks);
}

// A fixture for one test file: the server and the browser, started once.
export async function startSite() {
  const site = await serve(requireEnv('SLALOM_WEB_SITE'));
  const browser = await launchBrowser();
  return {
    url: site.url,
    browser,
    stop: async () => {
      await browser.close();
      site.stop();
    },
  };
}
