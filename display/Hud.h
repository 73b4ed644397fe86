// The heads-up text of every race-view frame.
#pragma once

#include <cstdint>
#include <string_view>

#include "display/NumberText.h"
#include "display/Display.h"
#include "state/GameState.h"

namespace slalom {

// Course label, column header, value line, countdown digit or "START".
void DrawHud(const GameState& s, Display& d);

// The texts of the heads-up display, built without drawing.
inline constexpr std::string_view kHudHeader = "TIME    SPEED     MISS";
TextLine HudCourseLabel(const GameState& s);  // "COURSE 1" ... "COURSE 6"
TextLine HudValueLine(const GameState& s);    // "12'3    45.7km/h   02"

// The big text below the lines: the countdown digit or "START", in 80-pixel
// type, or nothing (`shown` false).
struct HudBanner {
  bool shown = false;
  TextLine text;
  uint8_t colour = 0;
  int x = 0;
  int y = 0;
};
HudBanner HudBannerFor(const GameState& s);

}  // namespace slalom
