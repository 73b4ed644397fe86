// The heads-up text of every race-view frame.
#pragma once

#include "shell/Game.h"

namespace slalom {

// Course label, column header, value line, countdown digit or "START".
void DrawHud(const GameState& s, Display& d);

}  // namespace slalom
