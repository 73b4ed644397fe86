// Writes the site's index.html from the page's own: every @SRI:<file>@ in
// it becomes the Subresource Integrity hash (SHA-384) of that file of the
// site, so the browser, and the page for game.wasm, can tell a damaged
// download from the game as it was built; every @VERSION@ the game's
// version; every @INLINE:<file>@ that file of page/ itself (the style
// sheet, so that nothing waits for it); @TITLE_PALETTE@ and @TITLE_RUNS@
// the title screen the page paints while the game loads, from the palette
// indexes slalom-title-shot --indexes wrote.
//
//   node stamp-page.mjs <page/index.html> <site folder> <version> <title indexes>
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';

const [template, site, version, titleFile] = process.argv.slice(2);

// The indexes file: 16 colours of R, G, B, the width and the height (two
// bytes each, low first), then an index a pixel. Its pixels become runs of
// one colour: a byte n << 4 | colour for n of 1 to 15, else the colour alone
// followed by n in two bytes, low first; all of it in base64.
function titleScreen() {
  const bytes = readFileSync(titleFile);
  const palette = bytes.subarray(0, 48).toString('hex');
  const width = bytes.readUInt16LE(48);
  const height = bytes.readUInt16LE(50);
  const pixels = bytes.subarray(52);
  if (pixels.length !== width * height) throw new Error(`${titleFile}: ${pixels.length} pixels for ${width} x ${height}`);
  const runs = [];
  for (let i = 0; i < pixels.length;) {
    let j = i + 1;
    while (j < pixels.length && pixels[j] === pixels[i] && j - i < 0xFFFF) j++;
    const n = j - i;
    if (n < 16) runs.push((n << 4) | pixels[i]);
    else runs.push(pixels[i], n & 0xFF, n >> 8);
    i = j;
  }
  return { palette, runs: Buffer.from(runs).toString('base64'), width, height };
}

const title = titleScreen();
const html = readFileSync(template, 'utf8')
  .replace(/@INLINE:([\w.-]+)@/g, (_, name) => readFileSync(path.join(path.dirname(template), name), 'utf8').trim())
  .replace(/@SRI:([\w.-]+)@/g, (_, name) =>
    `sha384-${createHash('sha384').update(readFileSync(path.join(site, name))).digest('base64')}`)
  .replaceAll('@VERSION@', version)
  .replaceAll('@TITLE_PALETTE@', title.palette)
  .replaceAll('@TITLE_RUNS@', title.runs);
const canvas = /<canvas id="screen" width="(\d+)" height="(\d+)"/.exec(html);
if (canvas === null || Number(canvas[1]) !== title.width || Number(canvas[2]) !== title.height) {
  throw new Error(`the canvas is not the title screen's ${title.width} x ${title.height}`);
}
writeFileSync(path.join(site, 'index.html'), html);
