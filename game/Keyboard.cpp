#include "game/Keyboard.h"

#include "game/Handlers.h"

namespace slalom {

void OnKey(Game& game, const KeyEvent& key) {
  // A held key repeats as release and press pairs: the key is still down.
  if (!key.down && key.autoRepeat) return;
  // A key let go anywhere in the window is let go, also inside a menu.
  if (!key.down) return OnKeyUp(game, key.code);
  // An open menu moves through its items with the arrows; it does not steer.
  // A Shift pressed there is taken from the real state once the menu closes.
  if (key.place == KeyPlace::OwnMenu) return;
  // Repeated presses set the same values again, and bring back the steering
  // of a key still held when the keyboard returns.
  OnKeyDown(game, key.code);
}

void OnKeyboardLost(Game& game) {
  game.state.steerDir = 0;
  game.state.shiftHeld = 0;
}

void OnKeyboardBack(Game& game, bool shiftDown) { game.state.shiftHeld = shiftDown ? 1 : 0; }

// The menus are greyed out for exactly that time.
bool KeysMayLeaveTheGame(const Game& game) { return game.menus.Enabled(MenuItem::Start); }

}  // namespace slalom
