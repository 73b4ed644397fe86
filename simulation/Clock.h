// The millisecond counter the frame clock reads, and the ways to wait for a
// reading: asleep, or on a shell's own timer.
#pragma once

#include <cstdint>

namespace slalom {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds from a monotonic counter. It is 64 bits wide, so its
  // remainder modulo 30000 runs on smoothly where a 32-bit counter would
  // turn negative (2^31 ms) or wrap (2^32 ms).
  virtual uint64_t Milliseconds() = 0;
  // Sleeps until Milliseconds() reads `ms` or more (at once if it already
  // does); never lets events run.
  virtual void SleepUntil(uint64_t ms) = 0;
  // How many real milliseconds a shell's timer waits for Milliseconds() to
  // read `ms`. A counter that is not real time (the tests') gets there at
  // once and answers 0.
  virtual uint64_t TimerDelayUntil(uint64_t ms) {
    const uint64_t now = Milliseconds();
    return ms > now ? ms - now : 0;
  }
};

}  // namespace slalom
