// A clock for tests of the real window: every reading moves it on one
// millisecond and every sleep passes at once, so a whole run takes no
// real time.
#pragma once

#include <cstdint>
#include <functional>

#include "sim/Clock.h"

namespace slalom {

class ScriptedClock : public Clock {
 public:
  uint64_t Milliseconds() override { return now_++; }
  void Sleep(int ms) override {
    if (ms > 0) now_ += static_cast<uint64_t>(ms);
    if (onSleep) onSleep();
  }
  // Called at every sleep of the frame clock, i.e. inside a run.
  std::function<void()> onSleep;

 private:
  uint64_t now_ = 0;
};

}  // namespace slalom
