// The frame clock's counter in the browser: performance.now(), monotonic
// from the page's start. Sleeping gives the thread back to the browser.
#pragma once

#include "simulation/Clock.h"

namespace slalom {

class BrowserClock : public Clock {
 public:
  uint64_t Milliseconds() override;
  // Browser timers of at least 1 ms until the reading `ms` has come.
  void SleepUntil(uint64_t ms) override;
};

}  // namespace slalom
