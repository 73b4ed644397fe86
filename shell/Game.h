// Everything the window owns from start to end: the one state record, the
// window image with the four hidden surfaces, the fonts, and the toolkit.
#pragma once

#include "display/Surface.h"
#include "display/Text.h"
#include "shell/Toolkit.h"
#include "state/GameState.h"

namespace slalom {

struct Display {
  Surface window{640, 400};  // the drawing area's persistent image
  Surface picBack;           // sky and snow behind the race view
  Surface picMap;            // the course map panel
  Surface picFlag;           // flag sheet
  Surface picChara;          // rider sheet
  Fonts fonts;
};

struct Game {
  explicit Game(Toolkit& tk) : toolkit(tk) {}
  GameState state;
  Display display;
  Toolkit& toolkit;
};

}  // namespace slalom
