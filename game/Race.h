// The run: reset, countdown and race loop, and the single ticks they are
// made of, so that a caller can also step a run tick by tick.
#pragma once

#include "game/Game.h"

namespace slalom {

// Prepares the run state for the selected course and redraws the map.
void ResetCourse(Game& game);
// Composes the race view's frame and shows it.
void DrawFrame(Game& game);

// The start of a run: reset, menus greyed out, countdown 30, the clock's
// schedule taken from the counter.
void BeginRun(Game& game);
// One countdown frame: one tick fewer to wait, 3, 2, 1 on the screen.
void CountdownTick(Game& game);
// One race tick: the rider's step, the clock, the gates, the frame.
void RaceTick(Game& game);
// True once the last gate has been judged.
bool RaceOver(const GameState& s);

// 30 frames of 100 ms showing 3, 2, 1.
void RunCountdown(Game& game);
// One tick every 100 ms until the last gate is judged, then the goal.
void RaceLoop(Game& game);

}  // namespace slalom
