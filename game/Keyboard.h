// The keyboard rules every shell shares. A shell only says what its window
// system told it (a key went up or down, and where; the window lost the
// keyboard or got it back); what that does to the steering is decided here.
#pragma once

#include "game/Game.h"

namespace slalom {

// Where the windowing system delivered a key.
enum class KeyPlace {
  Window,   // the game's window itself: the keys steer
  OwnMenu,  // one of the window's own menus, open or holding the keyboard
};

struct KeyEvent {
  int code;         // the game's virtual-key code (kKeyLeft, ...)
  bool down;        // pressed, or released
  bool autoRepeat;  // made by the keyboard's repeat while the key stays down
  KeyPlace place;
};

// A key went up or down somewhere in the game's window or its menus.
void OnKey(Game& game, const KeyEvent& key);

// Another window took the keyboard: a key whose release will go there
// must not steer for ever, so every held key counts as released.
void OnKeyboardLost(Game& game);

// The keyboard came back, from another window or from one of our menus.
// `shiftDown` is the keyboard's real modifier state: a Shift pressed or
// let go meanwhile is never seen, and a held Shift does not repeat.
void OnKeyboardBack(Game& game, bool shiftDown);

// Whether a key may move the keyboard away from the game (to the menu bar):
// at idle yes, from the start of a run to the end of its goal sequence no.
bool KeysMayLeaveTheGame(const Game& game);

}  // namespace slalom
