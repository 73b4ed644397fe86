// What the page (page.js) calls in the game, and the one description of the
// game it builds itself from. Plain C++, so it is tested natively too; the
// web build exports these as C functions (main.cpp).
#pragma once

#include <string>

#include "game/Game.h"

namespace slalom {

// Where the page delivered a key (game/Keyboard's KeyPlace), as a number.
enum class PagePlace { Window = 0, OwnMenu = 1 };

// What the run waits for before the page calls PageStep again. A reading of
// the frame clock (a tick) is 0 or more: a browser timer until
// performance.now(), the counter the clock reads, has reached it.
inline constexpr double kPageWaitNone = -1;          // no run: stop stepping
inline constexpr double kPageWaitNow = -2;           // a task of its own, at once
inline constexpr double kPageWaitDisplayFrame = -3;  // the next animation frame

// The page's key, click and keyboard events. A key or item the game does
// not have is dropped.
void PageKey(Game& game, int code, bool down, bool repeat, int place);
// True when the click began a run: the page then steps it from its loop.
// Otherwise the window shows its image again, as after any menu handler.
bool PageClick(Game& game, int item);
void PageKeyboardLost(Game& game);
void PageKeyboardBack(Game& game, bool shiftDown);

// Takes the run's next step; what it waits for next, as above. Once the
// run is over the window shows its result.
double PageStep(Game& game);

// Everything the page needs to know of the game, as JSON: the DOM key
// names of the keys it reads and their codes, the places and waits above,
// the window's title and the drawing area's size, and the menu bar (titles, items, captions, order, check
// marks and greyed state as they stand now).
std::string PageModelJson(const Game& game);

}  // namespace slalom
