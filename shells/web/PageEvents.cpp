#include "shells/web/PageEvents.h"

#include "game/Handlers.h"
#include "game/Keyboard.h"

namespace slalom {

std::optional<PageEvent> DecodePageEvent(int code) {
  if (code < 0) return std::nullopt;
  const int value = code % 256;
  switch (code / 256) {
    case static_cast<int>(PageEventKind::KeyDown): return PageEvent{PageEventKind::KeyDown, value};
    case static_cast<int>(PageEventKind::KeyUp): return PageEvent{PageEventKind::KeyUp, value};
    case static_cast<int>(PageEventKind::Click):
      if (value >= kMenuItems) return std::nullopt;
      return PageEvent{PageEventKind::Click, value};
    case static_cast<int>(PageEventKind::FocusLost):
      if (value != 0) return std::nullopt;
      return PageEvent{PageEventKind::FocusLost, 0};
    default: return std::nullopt;
  }
}

void DeliverPageEvent(Game& game, const PageEvent& event) {
  switch (event.kind) {
    case PageEventKind::KeyDown: OnKeyDown(game, event.value); break;
    case PageEventKind::KeyUp: OnKeyUp(game, event.value); break;
    case PageEventKind::Click: OnMenuClick(game, static_cast<MenuItem>(event.value)); break;
    case PageEventKind::FocusLost: OnKeyboardLost(game); break;
  }
}

}  // namespace slalom
