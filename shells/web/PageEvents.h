// The events the page queues for the game, as page.js encodes them, and the
// handler each one reaches. Plain C++, so it is tested natively too.
#pragma once

#include <optional>

#include "game/Game.h"

namespace slalom {

enum class PageEventKind { KeyDown = 1, KeyUp = 2, Click = 3, FocusLost = 4 };

struct PageEvent {
  PageEventKind kind;
  int value;  // the virtual-key code, or the menu item's number
  bool operator==(const PageEvent&) const = default;
};

// kind * 256 + value; a code that is no event of the page gives nothing.
std::optional<PageEvent> DecodePageEvent(int code);

// Runs the game's handler for `event`. A click on a greyed-out item is
// dropped by the game itself.
void DeliverPageEvent(Game& game, const PageEvent& event);

}  // namespace slalom
