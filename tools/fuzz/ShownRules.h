// Rules the game keeps whatever the player does, the same in every shell:
// the menus as the player sees them and where a run's state may be. The
// fuzz driver checks them on the scripted toolkit, the window's robustness
// tests on the Qt window's own menu actions.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/Menus.h"
#include "state/GameState.h"

namespace slalom::fuzz {

using Report = std::function<void(const std::string&)>;

// The menus as a shell shows them.
struct ShownMenus {
  std::function<bool(MenuItem)> checked;
  std::function<bool(MenuItem)> enabled;
};

// One course item checked, the selected course's; ｽﾀｰﾄ, ﾊｲｽｺｱ and the
// course menu greyed out exactly while a run is on; 終了 never.
void CheckShownMenus(const std::string& moment, const ShownMenus& menus, const GameState& s, bool inRun,
                     const Report& fail);

// A heading the steering can reach, the gates judged in order and no more
// than the course has, the misses among them, the keys' fields in range;
// in a run also the course's gate count, the clock's remainders and a
// motion of finite floats. `lastNextGate` is the last gate count seen in
// this run (0 at its start).
void CheckRunState(const std::string& moment, const GameState& s, bool inRun, int16_t& lastNextGate,
                   const Report& fail);

// "moment: rule (got 3, want 1)".
std::string Got(const std::string& moment, const char* rule, long got, long want);

}  // namespace slalom::fuzz
