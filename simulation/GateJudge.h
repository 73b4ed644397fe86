// Judging gates in index order as the rider's Y passes them.
#pragma once

#include "state/GameState.h"

namespace slalom {

// Judges at most two gates the rider has gone beyond; updates nextGate and
// missCount.
void JudgeGates(GameState& s);

}  // namespace slalom
