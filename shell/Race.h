// The run: reset, countdown and race loop.
#pragma once

#include "shell/Game.h"

namespace slalom {

// Prepares the run state for the selected course and redraws the map.
void ResetCourse(Game& game);
// 30 frames of 100 ms showing 3, 2, 1.
void RunCountdown(Game& game);
// One pass per tick until the last gate is judged, then the goal.
void RaceLoop(Game& game);

}  // namespace slalom
