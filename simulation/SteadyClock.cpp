#include "simulation/SteadyClock.h"

#include <thread>

namespace slalom {

uint64_t SteadyClock::Milliseconds() {
  const auto elapsed = std::chrono::steady_clock::now() - origin_;
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

// An absolute deadline on the same clock as the readings: the sleep ends at
// the very moment the counter turns to `ms`, however long the way there.
void SteadyClock::SleepUntil(uint64_t ms) {
  std::this_thread::sleep_until(origin_ + std::chrono::milliseconds(ms));
}

}  // namespace slalom
