// Writes the site's index.html from the page's own: every @SRI:<file>@ in
// it becomes the Subresource Integrity hash (SHA-384) of that file of the
// site, so the browser, and the page for game.wasm, can tell a damaged
// download from the game as it was built; every @VERSION@ the game's
// version.
//
//   node stamp-page.mjs <page/index.html> <site folder> <version>
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';

const [template, site, version] = process.argv.slice(2);
const html = readFileSync(template, 'utf8').replace(/@SRI:([\w.-]+)@/g, (_, name) =>
  `sha384-${createHash('sha384').update(readFileSync(path.join(site, name))).digest('base64')}`)
  .replaceAll('@VERSION@', version);
writeFileSync(path.join(site, 'index.html'), html);
