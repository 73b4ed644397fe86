// The game loaded in its Qt window on the clock given: the window as it
// stands after start-up, before it is first shown.
#pragma once

#include "game/Handlers.h"
#include "game/Game.h"
#include "shells/qt/GameWindow.h"
#include "shells/qt/QtToolkit.h"
#include "simulation/Clock.h"

namespace slalom {

struct QtSession {
  explicit QtSession(Clock& clock) : game(toolkit, clock), window(game, toolkit) { Load(game); }
  QtSession(const QtSession&) = delete;
  QtSession& operator=(const QtSession&) = delete;

  QtToolkit toolkit;
  Game game;
  GameWindow window;
};

}  // namespace slalom
