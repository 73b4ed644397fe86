// A millisecond counter the caller controls: every reading moves it on
// `readStepMs` (polling costs time, so a wait always ends) and a sleep jumps
// to its end at once, so a whole run takes no real time.
#pragma once

#include <cstdint>
#include <functional>

#include "simulation/Clock.h"

namespace slalom {

class ScriptedClock : public Clock {
 public:
  explicit ScriptedClock(uint64_t startMs = 0) : now_(startMs) {}

  uint64_t Milliseconds() override {
    const uint64_t reading = now_;
    now_ += readStepMs;
    return reading;
  }
  void SleepUntil(uint64_t ms) override {
    if (ms > now_) {
      sleptMs += ms - now_;
      now_ = ms;
    }
    if (onSleep) onSleep();
  }
  // A shell's timer on this clock: the counter jumps there as a sleep does.
  uint64_t TimerDelayUntil(uint64_t ms) override {
    SleepUntil(ms);
    return 0;
  }

  uint64_t now() const { return now_; }
  void Advance(uint64_t ms) { now_ += ms; }

  uint64_t readStepMs = 1;
  uint64_t sleptMs = 0;
  // Called at every wait for the frame clock, i.e. inside a run.
  std::function<void()> onSleep;

 private:
  uint64_t now_;
};

}  // namespace slalom
