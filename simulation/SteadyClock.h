// The real millisecond counter: a monotonic clock that never jumps when the
// system time is set.
#pragma once

#include <chrono>

#include "simulation/Clock.h"

namespace slalom {

class SteadyClock : public Clock {
 public:
  uint64_t Milliseconds() override;
  void SleepUntil(uint64_t ms) override;

 private:
  std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
};

}  // namespace slalom
