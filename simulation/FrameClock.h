// The fixed 100-ms frame clock, kept on remainders of the millisecond
// counter modulo 30000.
#pragma once

#include <cstdint>

#include "simulation/Clock.h"
#include "state/GameState.h"

namespace slalom {

// The counter's remainder modulo 30000, 0..29999.
int16_t ClockReading(Clock& clock);

// True when `tickNow` has passed `tickDue` + 100 modulo 30000.
bool TickIsDue(int16_t tickNow, int16_t tickDue);

// One look at the counter while waiting for the next tick.
struct TickPoll {
  bool due = false;
  // When not due: the counter reading from which on the tick can be due,
  // the moment to look again.
  uint64_t lookAgainAt = 0;
};

// Reads the counter once into tickNow. When the counter has passed tickDue
// by more than 100 ms, moves tickDue on by exactly 100 and says the tick is
// due; otherwise changes nothing else and says when to look again.
TickPoll PollTick(GameState& s, Clock& clock);

// Waits until the counter has passed tickDue by more than 100 ms, then moves
// tickDue on by exactly 100: PollTick, asleep between two looks. For a
// caller that may block; a shell's run waits in its own event loop instead.
void WaitTick(GameState& s, Clock& clock);

}  // namespace slalom
