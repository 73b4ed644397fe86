// The calls the game makes into its page (page.js): the page's queue of
// events, its canvas and its menu bar. Only the web toolkit uses them.
#pragma once

#include <cstdint>

namespace slalom::page {

// The oldest queued event as the page encodes it (see PageEvents.h), or -1
// when the queue is empty.
int TakeEvent();
// Gives the thread back to the browser until the page posts an event.
void WaitForEvent();
// Gives the thread back to the browser for one turn of its event loop,
// without the 4 ms a browser adds to a chain of zero-length timers.
void Yield();
// Puts a 640 x 400 RGBA image on the canvas and yields one turn, so that
// the browser paints it as soon as its next frame is due, as a window
// would, without holding up the game till then.
void Show(const uint8_t* rgba, int bytes);
void SetChecked(int item, bool checked);
void SetEnabled(int item, bool enabled);
// The game is over: the page stops taking events and says how to play again.
void Ended();

}  // namespace slalom::page
