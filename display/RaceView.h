// The race view: one whole frame of the drawing area, composed and shown.
#pragma once

#include "display/Display.h"
#include "state/GameState.h"

namespace slalom {

// Composes the frame for the state into the window image, without showing it.
void ComposeFrame(const GameState& s, Display& d);

}  // namespace slalom
