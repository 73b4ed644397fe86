// The race view: one whole frame of the drawing area, composed and shown.
#pragma once

#include "shell/Game.h"

namespace slalom {

// Composes the frame for the state into the window image, without showing it.
void ComposeFrame(const GameState& s, Display& d);
// Composes the frame and refreshes the window once.
void DrawFrame(Game& game);

}  // namespace slalom
