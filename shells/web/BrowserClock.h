// The frame clock's counter in the browser: performance.now(), monotonic
// from the page's start. The page waits for a reading with a browser timer
// of its own (page.js); the clock never waits itself.
#pragma once

#include "simulation/Clock.h"

namespace slalom {

class BrowserClock : public Clock {
 public:
  uint64_t Milliseconds() override;
  // Never called: the page steps the run from its own loop.
  void SleepUntil(uint64_t) override {}
};

}  // namespace slalom
