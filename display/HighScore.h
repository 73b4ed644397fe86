// The record table of all six courses.
#pragma once

#include <string_view>

#include "display/NumberText.h"
#include "display/Display.h"
#include "state/GameState.h"

namespace slalom {

// The whole drawing area, white with the heading and one row per course.
void DrawHighScore(const GameState& s, Display& d);

inline constexpr std::string_view kHighScoreHeading = "COURSE  BESTTIME   HISCORE";
// Row of course `course` (0-5): " 1      99'9       999".
TextLine HighScoreRow(const GameState& s, int course);

}  // namespace slalom
