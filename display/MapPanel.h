// The course map panel beside the race view.
#pragma once

#include "display/Display.h"
#include "state/GameState.h"

namespace slalom {

// Frame, field and one dot per gate of the selected course, into picMap.
void DrawCourseMap(const GameState& s, Surface& picMap);
// Copies picMap into the window at column 500 and adds the rider's dot.
void DrawMapStep(const GameState& s, Display& d);

}  // namespace slalom
