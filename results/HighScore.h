// The record table of all six courses.
#pragma once

#include <string_view>

#include "display/NumberText.h"
#include "shell/Game.h"

namespace slalom {

void ShowHighScore(Game& game);

inline constexpr std::string_view kHighScoreHeading = "COURSE  BESTTIME   HISCORE";
// Row of course `course` (0-5): " 1      99'9       999".
TextLine HighScoreRow(const GameState& s, int course);

}  // namespace slalom
