// Everything the window owns from start to end: the one state record, the
// window image with the four hidden surfaces, the menus as the game set
// them, where a run stands, the toolkit and the millisecond clock.
#pragma once

#include "display/Display.h"
#include "game/Menus.h"
#include "game/Run.h"
#include "game/Toolkit.h"
#include "simulation/Clock.h"
#include "state/GameState.h"

namespace slalom {

struct Game {
  Game(Toolkit& tk, Clock& ck) : toolkit(tk), clock(ck) {}
  GameState state;
  Display display;
  MenuState menus;
  RunSteps run;
  Toolkit& toolkit;
  Clock& clock;
  // Set by the end item (or the close control): no step of a run follows,
  // and no handler runs any more.
  bool ended = false;
};

}  // namespace slalom
