// The goal sequence that ends every run, and the records it keeps.
#pragma once

#include "game/Game.h"

namespace slalom {

// Pause, band, wipe, score, records, result text, menus enabled again.
void ShowGoal(Game& game);

// Its steps, for a caller that steps the sequence itself.
void PauseOnLastFrame(Game& game);  // one second, no events
void GoalWipeStep(Game& game, int step);  // 0..124, each shown at once
void FinishGoal(Game& game);        // score, records, result, menus

struct NewRecords {
  bool bestTime = false;
  bool hiScore = false;
};
// Lowers the course's records where the run beat them.
NewRecords UpdateRecords(GameState& s);

}  // namespace slalom
