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

// Waits until the counter has passed tickDue by more than 100 ms, then moves
// tickDue on by exactly 100. Never lets events run.
void WaitTick(GameState& s, Clock& clock);

}  // namespace slalom
