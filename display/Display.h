// The window's persistent image, the four hidden surfaces and the fonts:
// everything the game draws into.
#pragma once

#include "display/Surface.h"
#include "display/Text.h"

namespace slalom {

// The drawing area every shell shows, pixel for pixel.
inline constexpr int kAreaWidth = 640;
inline constexpr int kAreaHeight = 400;
// The game's name: the window's caption and the title screen's big text.
inline constexpr const char* kGameTitle = "ザンバロだ！！";

struct Display {
  Surface window{kAreaWidth, kAreaHeight};  // the drawing area's persistent image
  Surface picBack;                          // sky and snow behind the race view
  Surface picMap;                           // the course map panel
  Surface picFlag;                          // flag sheet
  Surface picChara;                         // rider sheet
  Fonts fonts;
};

}  // namespace slalom
