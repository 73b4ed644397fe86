#include "shells/web/BrowserClock.h"

#include <emscripten.h>

namespace slalom {

uint64_t BrowserClock::Milliseconds() { return static_cast<uint64_t>(emscripten_get_now()); }

// The frame clock polls the last few milliseconds before a tick with zero
// sleeps; a 1 ms timer keeps that from spinning the browser's event loop.
void BrowserClock::Sleep(int ms) { emscripten_sleep(static_cast<unsigned>(ms > 1 ? ms : 1)); }

}  // namespace slalom
