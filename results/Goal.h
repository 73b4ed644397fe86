// The goal sequence that ends every run.
#pragma once

#include "shell/Game.h"

namespace slalom {

// Pause, band, wipe, score, records, result text, menus enabled again.
void ShowGoal(Game& game);

}  // namespace slalom
