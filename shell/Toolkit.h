// The few operations the game takes from the windowing system. The Qt
// adapter implements them for the real window, ScriptedToolkit for tests
// and the headless simulator.
#pragma once

#include "display/Surface.h"
#include "sim/Clock.h"

namespace slalom {

enum class MenuItem { Start, HScore, End, SetC, Course0, Course1, Course2, Course3, Course4, Course5 };
inline constexpr int kMenuItems = 10;
constexpr MenuItem CourseItem(int n) { return static_cast<MenuItem>(static_cast<int>(MenuItem::Course0) + n); }

// Virtual-key codes the key handlers receive.
inline constexpr int kKeyShift = 16;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyRight = 39;

class Toolkit : public Clock {
 public:
  // Lets pending events run: queued handlers run now, on this thread.
  virtual void PumpEvents() = 0;
  // Shows the window image at once.
  virtual void Refresh(const Surface& image) = 0;
  virtual void SetChecked(MenuItem item, bool checked) = 0;
  virtual void SetEnabled(MenuItem item, bool enabled) = 0;
  // Ends the program: the event loop stops, and every loop of the game that
  // lets events run notices it through Quitting() and unwinds.
  virtual void Quit() = 0;
  virtual bool Quitting() const = 0;
  // The screen's dots per inch, for the twips-per-pixel figures.
  virtual int DotsPerInchX() const = 0;
  virtual int DotsPerInchY() const = 0;
};

}  // namespace slalom
