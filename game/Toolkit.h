// The few operations the game takes from the windowing system. Each shell
// (the Qt window, the scripted one of the tests and the simulator) carries
// them out and decides nothing itself: which items are enabled, when, and
// what a click does are the game's own rules (game/Menus.h).
#pragma once

#include "display/Surface.h"
#include "game/Menus.h"

namespace slalom {

// Virtual-key codes the key handlers receive.
inline constexpr int kKeyShift = 16;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyRight = 39;

class Toolkit {
 public:
  virtual ~Toolkit() = default;
  // Lets pending events run: queued handlers run now, on this thread.
  virtual void PumpEvents() = 0;
  // Shows the window image at once.
  virtual void Refresh(const Surface& image) = 0;
  // Shows or hides an item's check mark.
  virtual void SetChecked(MenuItem item, bool checked) = 0;
  // Greys an item out or back in. For SetC it is the course menu itself;
  // the game greys its items with it.
  virtual void SetEnabled(MenuItem item, bool enabled) = 0;
  // Stops the event loop; the game's own loops unwind by themselves.
  virtual void Quit() = 0;
  // The screen's dots per inch, for the twips-per-pixel figures.
  virtual int DotsPerInchX() const = 0;
  virtual int DotsPerInchY() const = 0;
};

}  // namespace slalom
