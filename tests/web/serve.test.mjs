// Serving the site: scripts/serve-web.sh (what ./run-web.sh ends in) takes
// the next free port when its port is taken or says in one line that none
// is free, and the site works from any folder of a host.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, symlinkSync } from 'node:fs';
import { createServer } from 'node:net';
import path from 'node:path';
import readline from 'node:readline';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launchBrowser, openGame, requireEnv, scratchDir, serve } from './harness.mjs';

const SERVE = path.join(path.dirname(fileURLToPath(import.meta.url)), '../../scripts/serve-web.sh');

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(() => browser.close());

// Holds `count` ports from a free one on; resolves to { first, close }.
// They are drawn below the kernel's own range for outgoing connections
// (32768 on), which the browsers and servers of other tests take from.
async function holdPorts(count) {
  for (let first = 20000 + Math.floor(Math.random() * 12000); ; first += count) {
    const servers = [];
    try {
      for (let p = first; p < first + count; p++) {
        const s = createServer();
        await new Promise((resolve, reject) => s.once('error', reject).listen(p, '127.0.0.1', resolve));
        servers.push(s);
      }
      return { first, close: () => servers.forEach((s) => s.close()) };
    } catch {
      servers.forEach((s) => s.close());
    }
  }
}

// Starts serve-web.sh on PORT=port; resolves to its first line of output,
// whether it goes on serving ({ line, stop }) or exits ({ line, code }).
function startServe(port) {
  const child = spawn(SERVE, [requireEnv('SLALOM_WEB_SITE')], {
    env: { ...process.env, PORT: String(port) }, stdio: ['ignore', 'pipe', 'pipe'],
  });
  return new Promise((resolve) => {
    const lines = [];
    for (const stream of [child.stdout, child.stderr]) {
      readline.createInterface({ input: stream }).on('line', (line) => {
        lines.push(line);
        if (lines.length === 1) resolve({ line, stop: () => child.kill('SIGINT') });
      });
    }
    child.on('exit', (code) => resolve({ line: lines[0], code, lines }));
  });
}

// The port after the taken one is the next free one unless a test running
// alongside holds it too: then one further on is.
test('a taken port: the next free one, said in its line, serves the game', async () => {
  const held = await holdPorts(1);
  const served = await startServe(held.first);
  try {
    const port = Number(/^Open http:\/\/127\.0\.0\.1:(\d+)\//.exec(served.line ?? '')?.[1]);
    assert.ok(port > held.first && port <= held.first + 10, `a port of the ten after ${held.first}: ${served.line}`);
    const url = `http://127.0.0.1:${port}/`;
    assert.equal(served.line, `Open ${url} in a browser (port ${held.first} is taken); Ctrl+C stops the server.`);
    const game = await openGame(browser, url);
    assert.deepEqual(game.errors, []);
    await game.close();
  } finally {
    served.stop?.();
    held.close();
  }
});

test('every port taken: one line and exit status 1', async () => {
  const held = await holdPorts(11);
  const served = await new Promise((resolve) => {
    const child = spawn(SERVE, [requireEnv('SLALOM_WEB_SITE')], {
      env: { ...process.env, PORT: String(held.first) }, stdio: ['ignore', 'pipe', 'pipe'],
    });
    let out = '';
    child.stdout.on('data', (d) => { out += d; });
    child.stderr.on('data', (d) => { out += d; });
    child.on('exit', (code) => resolve({ code, out }));
  });
  assert.equal(served.code, 1);
  assert.equal(served.out, `serve-web.sh: ports ${held.first} to ${held.first + 10} on 127.0.0.1 are all taken; try PORT=another\n`);
  held.close();
});

test('the site from a folder of a host shows the title', async () => {
  const root = scratchDir('host-');
  mkdirSync(path.join(root, 'games'));
  symlinkSync(path.resolve(requireEnv('SLALOM_WEB_SITE')), path.join(root, 'games', 'zanbaro'));
  const host = await serve(root);
  const game = await openGame(browser, `${host.url}games/zanbaro/`);
  assert.equal(await game.page.$$eval('.menu-title', (t) => t.length), 2);
  assert.deepEqual(game.errors, []);
  await game.close();
  host.stop();
});
