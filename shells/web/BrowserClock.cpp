/*
 * Reads the browser's millisecond counter and drops the fraction: 16.7 becomes 16.
 */
#include "shells/web/BrowserClock.h"

#include <emscripten.h>

namespace slalom {

uint64_t BrowserClock::Milliseconds() { return static_cast<uint64_t>(emscripten_get_now()); }

}  // namespace slalom
