// A loaded game on the scripted toolkit and clock: the window as it stands
// after start-up, for tests and the simulator.
#pragma once

#include <cstdint>

#include "game/Handlers.h"
#include "game/Game.h"
#include "shells/scripted/ScriptedClock.h"
#include "shells/scripted/ScriptedToolkit.h"

namespace slalom {

struct ScriptedSession {
  explicit ScriptedSession(uint64_t startMs = 0) : clock(startMs), game(tk, clock) {
    tk.Attach(game);
    Load(game);
  }
  ScriptedSession(const ScriptedSession&) = delete;
  ScriptedSession& operator=(const ScriptedSession&) = delete;

  ScriptedClock clock;
  ScriptedToolkit tk;
  Game game;
};

}  // namespace slalom
