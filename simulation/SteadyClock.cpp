#include "simulation/SteadyClock.h"

#include <thread>

namespace slalom {

uint64_t SteadyClock::Milliseconds() {
  const auto elapsed = std::chrono::steady_clock::now() - origin_;
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void SteadyClock::Sleep(int ms) {
  // The frame clock polls the last couple of milliseconds with a zero wait.
  if (ms <= 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace slalom
