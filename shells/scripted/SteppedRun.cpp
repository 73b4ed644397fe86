/*
 * Advances a run one tick per call and leaves the loop to the caller: CountdownFrame while
 * CountingDown, RaceFrame while Racing, then Goal. Both kinds of frame end in WaitTick, which
 * blocks.
 */
#include "shells/scripted/SteppedRun.h"

#include "game/Goal.h"
#include "game/Race.h"
#include "shells/scripted/ScriptedToolkit.h"
#include "simulation/FrameClock.h"

namespace slalom {

SteppedRun::SteppedRun(Game& game) : game_(game) { BeginRun(game_); }

bool SteppedRun::CountingDown() const { return game_.state.countdown > 0; }

void SteppedRun::CountdownFrame() {
  CountdownTick(game_);
  WaitTick(game_.state, game_.clock);
}

bool SteppedRun::Racing() const { return !CountingDown() && !RaceOver(game_.state); }

void SteppedRun::RaceFrame(HeldKeys keys) {
  ApplyKeyChanges(game_, held_, keys);
  // Kept so that the next frame posts only the differences.
  held_ = keys;
  ++raceTicks_;
  RaceTick(game_);
  WaitTick(game_.state, game_.clock);
}

void SteppedRun::Goal() { ShowGoal(game_); }

}  // namespace slalom
