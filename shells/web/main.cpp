// The game in a web page. page.js instantiates game.wasm, which loads the
// game and gives the page its description and first frame; from then on
// the page calls the functions below from its own event handlers and its
// own loop: nothing here waits or loops.
#include <emscripten.h>

#include <string>

#include "game/Handlers.h"
#include "shells/web/BrowserClock.h"
#include "shells/web/PageEvents.h"
#include "shells/web/WebToolkit.h"

namespace {

slalom::BrowserClock browserClock;
slalom::WebToolkit toolkit;
slalom::Game game(toolkit, browserClock);

}  // namespace

// clang-format off
EM_JS(void, slalom_describe, (const char* json), {
  Module.slalomPage.describe(JSON.parse(UTF8ToString(json)));
});
// clang-format on

extern "C" {

EMSCRIPTEN_KEEPALIVE void slalom_key(int code, int down, int repeat, int place) {
  slalom::PageKey(game, code, down != 0, repeat != 0, place);
}

EMSCRIPTEN_KEEPALIVE int slalom_click(int item) { return slalom::PageClick(game, item) ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void slalom_keyboard_lost() { slalom::PageKeyboardLost(game); }

EMSCRIPTEN_KEEPALIVE void slalom_keyboard_back(int shift) { slalom::PageKeyboardBack(game, shift != 0); }

EMSCRIPTEN_KEEPALIVE double slalom_step() { return slalom::PageStep(game); }

}  // extern "C"

int main() {
  slalom::Load(game);
  slalom_describe(slalom::PageModelJson(game).c_str());
  toolkit.RefreshAll(game.display.window);
  return 0;
}
