// What the web benches share: the bare page each measures against, and the
// CPU a browser spends.
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';

const TICKS_PER_SECOND = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The bare page: a 640 x 400 canvas, painted once at once and then, with
// ?paint, every 100 ms.
export const BARE_PAGE = `<!doctype html><meta charset="utf-8"><title>bare</title>
<canvas id="c" width="640" height="400"></canvas><script>
  const ctx = document.getElementById('c').getContext('2d');
  const image = ctx.createImageData(640, 400);
  let n = 0;
  const paint = () => { image.data.fill(n++ % 256); ctx.putImageData(image, 0, 0); };
  paint();
  if (location.search === '?paint') setInterval(paint, 100);
</script>`;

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

// Cores of CPU the browser (puppeteer's) spends over the next windowMs.
export async function cpuOver(browser, windowMs) {
  const pid = browser.process().pid;
  const start = cpuSeconds(pid);
  await sleep(windowMs);
  return (cpuSeconds(pid) - start) / (windowMs / 1000);
}
