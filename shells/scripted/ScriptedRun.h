// ｽﾀｰﾄ chosen on a loaded game and its run stepped by the caller, step by
// step, the way the scripted event loop steps it (a tick's wait is a sleep
// of the clock, a display frame comes at once), with no queue of events:
// the caller holds the keys for the next race tick and looks at the window
// image after each step.
#pragma once

#include "game/Game.h"
#include "game/Run.h"
#include "shells/scripted/HeldKeys.h"

namespace slalom {

class ScriptedRun {
 public:
  // Chooses ｽﾀｰﾄ, as a click would.
  explicit ScriptedRun(Game& game);

  // The work of the next step; Idle once the run is over.
  RunPhase Next() const;
  // Holds `keys` from now on, through the game's own key handlers.
  void Hold(HeldKeys keys);
  // Waits for the next step and takes it; returns its work.
  RunPhase Step();
  // Race ticks taken so far.
  long RaceTicks() const { return raceTicks_; }

 private:
  Game& game_;
  HeldKeys held_;
  NextStep next_{RunWait::Now};
  long raceTicks_ = 0;
};

}  // namespace slalom
