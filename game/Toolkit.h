// The few operations the game takes from the windowing system. Each shell
// (the Qt window, the web page, the scripted one of the tests and the
// simulator) carries them out and decides nothing itself: which items are
// enabled, when, and what a click does are the game's own rules
// (game/Menus.h). The shell owns the event loop; the game never asks it to
// let events run.
#pragma once

#include <span>

#include "display/Surface.h"
#include "game/Menus.h"

namespace slalom {

// Virtual-key codes the key handlers receive.
inline constexpr int kKeyShift = 16;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyRight = 39;

// Columns x .. x + width - 1 and rows y .. y + height - 1 of the window image.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

// All of an image.
inline Rect WholeOf(const Surface& image) { return {0, 0, image.Width(), image.Height()}; }

class Toolkit {
 public:
  virtual ~Toolkit() = default;
  // Shows the parts `changed` of the window image at once; elsewhere the
  // window already shows what the image holds.
  virtual void Refresh(const Surface& image, std::span<const Rect> changed) = 0;
  // Shows the whole window image at once.
  void RefreshAll(const Surface& image) {
    const Rect whole = WholeOf(image);
    Refresh(image, {&whole, 1});
  }
  // Shows or hides an item's check mark.
  virtual void SetChecked(MenuItem item, bool checked) = 0;
  // Greys an item out or back in. For SetC it is the course menu itself;
  // the game greys its items with it.
  virtual void SetEnabled(MenuItem item, bool enabled) = 0;
  // Ends the program: the shell's event loop stops.
  virtual void Quit() = 0;
  // The screen's dots per inch, for the twips-per-pixel figures.
  virtual int DotsPerInchX() const = 0;
  virtual int DotsPerInchY() const = 0;
};

}  // namespace slalom
