// Everything the window owns from start to end: the one state record, the
// window image with the four hidden surfaces, the menus as the game set
// them, the toolkit and the millisecond clock.
#pragma once

#include "display/Display.h"
#include "game/Menus.h"
#include "game/Toolkit.h"
#include "simulation/Clock.h"
#include "state/GameState.h"

namespace slalom {

struct Game {
  Game(Toolkit& tk, Clock& ck) : toolkit(tk), clock(ck) {}
  GameState state;
  Display display;
  MenuState menus;
  Toolkit& toolkit;
  Clock& clock;
  // Set by the end item (or the close control): every loop that lets events
  // run unwinds when it sees it.
  bool ended = false;
};

}  // namespace slalom
