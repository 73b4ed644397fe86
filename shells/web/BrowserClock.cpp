#include "shells/web/BrowserClock.h"

#include <emscripten.h>

#include <cmath>

namespace slalom {

uint64_t BrowserClock::Milliseconds() { return static_cast<uint64_t>(emscripten_get_now()); }

// A browser timer only takes a span: it is measured from the counter's own
// fraction of a millisecond, and a timer that fires a little early leaves the
// frame clock to sleep once more. Never less than 1 ms, which keeps the wait
// from spinning the browser's event loop.
void BrowserClock::SleepUntil(uint64_t ms) {
  const double left = static_cast<double>(ms) - emscripten_get_now();
  emscripten_sleep(left > 1 ? static_cast<unsigned>(std::ceil(left)) : 1);
}

}  // namespace slalom
