// Measures the web edition in headless chromium and prints:
//  - the files the page loads, with their sizes as served and gzipped;
//  - the time from navigation to the title screen on the canvas (fresh
//    browser context each time, so nothing comes from a cache);
//  - the browser's CPU time during a race against a bare page that paints
//    a 640 x 400 canvas every 100 ms, both in the same browser, alternated.
//
//   npm ci --prefix tests/web
//   SLALOM_WEB_SITE=build-web/site node bench/web_measure.mjs
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import {
  choose, launchBrowser, openGame, requireEnv, serve, waitRunStarted,
} from '../tests/web/harness.mjs';

const TITLE_LOADS = 7;
const CPU_ROUNDS = 3;
const CPU_WINDOW_MS = 10000;
const TICKS_PER_SECOND = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function fileSizes(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const files = [];
  page.on('response', async (r) => {
    const body = await r.buffer().catch(() => Buffer.alloc(0));
    files.push({ name: new URL(r.url()).pathname, bytes: body.length, gzipped: gzipSync(body, { level: 9 }).length });
  });
  await page.goto(url, { waitUntil: 'networkidle0' });
  await context.close();
  return files;
}

async function titleTimes(browser, url) {
  const times = [];
  for (let i = 0; i < TITLE_LOADS; i++) {
    const game = await openGame(browser, url, { hashFrames: false });
    // The first frame is the title screen; its time is from the navigation.
    times.push(await game.page.evaluate(() => window.slalomFrames[0].at));
    await game.close();
  }
  return times;
}

// CPU seconds (user + system) of the browser and every process under it.
function cpuSeconds(rootPid) {
  const stats = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      stats.set(Number(entry), { ppid: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch {
      // The process ended while we looked.
    }
  }
  const inTree = (pid) => {
    for (let p = pid; p > 1; p = stats.get(p)?.ppid ?? 0) if (p === rootPid) return true;
    return false;
  };
  let ticks = 0;
  for (const [pid, s] of stats) if (inTree(pid)) ticks += s.ticks;
  return ticks / TICKS_PER_SECOND;
}

async function cpuOver(browser, windowMs) {
  const pid = browser.process().pid;
  const start = cpuSeconds(pid);
  await sleep(windowMs);
  return (cpuSeconds(pid) - start) / (windowMs / 1000);
}

async function raceCpu(browser, url) {
  const game = await openGame(browser, url, { hashFrames: false });
  // Right held on course 1: a race of about 17 s, longer than the window.
  await game.page.keyboard.down('ArrowRight');
  await choose(game.page, 'ｹﾞｰﾑ', 'ｽﾀｰﾄ');
  await waitRunStarted(game.page);
  await game.page.waitForFunction(() => window.slalomFrames.length > 32, { timeout: 30000 });
  const cpu = await cpuOver(browser, CPU_WINDOW_MS);
  await game.close();
  return cpu;
}

// A page that paints a changing 640 x 400 image every 100 ms and nothing else.
async function barePageCpu(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setContent(`<canvas id="c" width="640" height="400"></canvas><script>
    const ctx = document.getElementById('c').getContext('2d');
    const image = ctx.createImageData(640, 400);
    let n = 0;
    setInterval(() => {
      image.data.fill(n++ % 256);
      ctx.putImageData(image, 0, 0);
    }, 100);
  </script>`);
  await sleep(1000);
  const cpu = await cpuOver(browser, CPU_WINDOW_MS);
  await context.close();
  return cpu;
}

const site = await serve(requireEnv('SLALOM_WEB_SITE'));
const browser = await launchBrowser();
try {
  const files = await fileSizes(browser, site.url);
  console.log('Files the page loads:');
  for (const f of files) console.log(`  ${f.name.padEnd(14)} ${String(f.bytes).padStart(9)} bytes, ${String(f.gzipped).padStart(8)} gzipped`);
  const total = (key) => files.reduce((sum, f) => sum + f[key], 0);
  console.log(`  ${'total'.padEnd(14)} ${String(total('bytes')).padStart(9)} bytes, ${String(total('gzipped')).padStart(8)} gzipped`);

  const times = await titleTimes(browser, site.url);
  console.log(`Navigation to title screen, ${TITLE_LOADS} fresh loads: median ${median(times).toFixed(0)} ms` +
    ` (min ${Math.min(...times).toFixed(0)}, max ${Math.max(...times).toFixed(0)})`);

  const ratios = [];
  for (let round = 1; round <= CPU_ROUNDS; round++) {
    const race = await raceCpu(browser, site.url);
    const bare = await barePageCpu(browser);
    ratios.push(race / bare);
    console.log(`CPU, round ${round}: race ${(race * 100).toFixed(1)} % of a core, bare canvas page ` +
      `${(bare * 100).toFixed(1)} %, ratio ${(race / bare).toFixed(2)}`);
  }
  console.log(`CPU ratio race / bare page: median ${median(ratios).toFixed(2)}`);
} finally {
  await browser.close();
  site.stop();
}
