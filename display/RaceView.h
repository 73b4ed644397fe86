// The race view: one whole frame of the drawing area, composed and shown.
#pragma once

#include "display/Display.h"
#include "state/GameState.h"

namespace slalom {

// The rider's pose cell, drawn with its top-left corner here: the cell is
// centred on column 250.
inline constexpr int kRiderX = 214;
inline constexpr int kRiderY = 283;
inline constexpr int kPoseW = 72;
// The left edge of the rider sheet's cell for the keys held.
int PoseCellX(const GameState& s);

// Composes the frame for the state into the window image, without showing it.
void ComposeFrame(const GameState& s, Display& d);

}  // namespace slalom
