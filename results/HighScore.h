// The record table of all six courses.
#pragma once

#include "shell/Game.h"

namespace slalom {

void ShowHighScore(Game& game);

}  // namespace slalom
