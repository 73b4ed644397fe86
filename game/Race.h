// The run's own work: reset, the start, and the countdown frames and race
// ticks that the run's steps (game/Run.h) take one at a time.
#pragma once

#include "game/Game.h"

namespace slalom {

// Prepares the run state for the selected course and redraws the map.
void ResetCourse(Game& game);
// Composes the race view's frame and shows it.
void DrawFrame(Game& game);

// The start of a run: reset, menus greyed out, countdown 30, the clock's
// schedule taken from the counter, the first countdown frame due at once.
void BeginRun(Game& game);
// One countdown frame: one tick fewer to wait, 3, 2, 1 on the screen.
void CountdownTick(Game& game);
// One race tick: the rider's step, the clock, the gates, the frame.
void RaceTick(Game& game);
// True once the last gate has been judged.
bool RaceOver(const GameState& s);

}  // namespace slalom
