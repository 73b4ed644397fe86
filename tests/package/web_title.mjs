// The web edition as a player gets it from the web tarball: the folder
// served from 127.0.0.1 (SLALOM_WEB_SITE) and opened in headless chromium
// shows the desktop window's title screen (SLALOM_TITLE_SHOT) pixel for
// pixel, titled as the window, with no error on the page.
// usage: node web_title.mjs
import assert from 'node:assert/strict';
import { canvasImage, desktopTitleScreen, firstDifference, openGame, startSite } from '../web/harness.mjs';

const site = await startSite();
try {
  const game = await openGame(site.browser, site.url);
  const difference = firstDifference(await canvasImage(game.page), desktopTitleScreen());
  assert.equal(difference, null, `the page's first frame differs from the title screen: ${JSON.stringify(difference)}`);
  assert.equal(await game.page.title(), 'ザンバロだ！！');
  assert.deepEqual(game.errors, [], 'errors on the page');
  await game.close();
  console.log(`PASS: ${site.url} shows the title screen`);
} finally {
  await site.stop();
}
