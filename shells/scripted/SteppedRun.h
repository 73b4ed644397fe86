// A run of the selected course stepped by its caller, tick by tick, as the
// start item's handler runs it: the caller holds the keys of each race tick
// and looks at each frame in between, with no hooks into the event loop.
#pragma once

#include "game/Game.h"
#include "shells/scripted/HeldKeys.h"

namespace slalom {

class SteppedRun {
 public:
  // Starts the run: reset, menus greyed out, countdown 30, schedule taken.
  explicit SteppedRun(Game& game);

  bool CountingDown() const;
  // One countdown frame and its wait.
  void CountdownFrame();

  bool Racing() const;
  // One race tick with `keys` held through the game's own key handlers, its
  // frame and its wait.
  void RaceFrame(HeldKeys keys);
  long RaceTicks() const { return raceTicks_; }

  // The goal sequence, once the race is over.
  void Goal();

 private:
  Game& game_;
  HeldKeys held_;
  long raceTicks_ = 0;
};

}  // namespace slalom
