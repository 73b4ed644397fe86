// The goal sequence that ends every run, and the records it keeps.
#pragma once

#include "game/Game.h"

namespace slalom {

// The goal sequence, the end of every run: one second on the last race
// frame (kPauseTicks of the frame clock), the band and the wipe in
// kWipeSteps steps, then the score, the records, the result and the menus.
inline constexpr int kPauseTicks = 10;
// Makes the goal sequence the run's next steps (game/Run.h): the pause
// first, counted from the schedule's current tick.
void ShowGoal(Game& game);
void GoalWipeStep(Game& game, int step);  // 0..124, each shown at once
void FinishGoal(Game& game);              // score, records, result, menus

struct NewRecords {
  bool bestTime = false;
  bool hiScore = false;
};
// Lowers the course's records where the run beat them.
NewRecords UpdateRecords(GameState& s);

}  // namespace slalom
