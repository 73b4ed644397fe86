// The still screens: the title, the goal's band, wipe and result, the
// background the race view is drawn over.
#pragma once

#include "display/Display.h"
#include "state/GameState.h"

namespace slalom {

// Sky over snow, 500 x 400: painted once at start-up into picBack.
void PaintBackground(Surface& back);
// The title screen, over the whole drawing area: the game's name and the
// credit line.
void DrawTitleScreen(const GameState& s, Display& d);
inline constexpr const char* kCredit = "(C) 2026 Slalom Crew";

// The goal sequence's pictures.
inline constexpr int kWipeSteps = 125;
// The light-cyan band over the top half of the race view.
void DrawGoalBand(Display& d);
// Wipe step `step` (0..124): one white column from each side. Returns the
// two columns it changed, left first.
struct WipeColumns {
  int left = 0;
  int right = 0;
};
WipeColumns DrawWipeStep(Display& d, int step);
// "GOAL!", the time and the score; a new record is shown in magenta.
void DrawGoalResult(const GameState& s, Display& d, bool newBestTime, bool newHiScore);
inline constexpr const char* kGoalWord = "GOAL!";
inline constexpr const char* kTimeWord = "TIME";
inline constexpr const char* kScoreWord = "SCORE";

}  // namespace slalom
