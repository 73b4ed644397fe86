#include "shells/web/BrowserClock.h"

#include <emscripten.h>

#include "shells/web/Page.h"

namespace slalom {

uint64_t BrowserClock::Milliseconds() { return static_cast<uint64_t>(emscripten_get_now()); }

void BrowserClock::Sleep(int ms) {
  if (ms > 0) {
    emscripten_sleep(static_cast<unsigned>(ms));
  } else {
    page::Yield();
  }
}

}  // namespace slalom
