// The game in a web page. page.js starts it once game.wasm is loaded; it
// runs until the end item, giving the thread back to the browser whenever
// it waits.
#include "game/Handlers.h"
#include "shells/web/BrowserClock.h"
#include "shells/web/WebToolkit.h"

int main() {
  slalom::BrowserClock clock;
  slalom::WebToolkit toolkit;
  slalom::Game game(toolkit, clock);
  toolkit.Attach(game);
  slalom::Load(game);
  toolkit.RunEventLoop();
  return 0;
}
