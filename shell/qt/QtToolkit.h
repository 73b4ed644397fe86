// The toolkit operations on the real Qt window: events, the view, the menu
// items, the screen and a millisecond clock.
#pragma once

#include <array>

#include "shell/Toolkit.h"

class QAction;

namespace slalom {

class GameView;

// The menu actions in the order of MenuItem; SetC is the course menu's own
// action on the menu bar.
using MenuActions = std::array<QAction*, kMenuItems>;

class QtToolkit : public Toolkit {
 public:
  // The clock is the real one in the game and a scripted one in tests.
  explicit QtToolkit(Clock& clock) : clock_(clock) {}

  // The window's view and menu actions, once the window has built them.
  void Attach(GameView& view, const MenuActions& actions);

  void PumpEvents() override;
  uint64_t Milliseconds() override { return clock_.Milliseconds(); }
  void Sleep(int ms) override { clock_.Sleep(ms); }
  void Refresh(const Surface& image) override;
  void SetChecked(MenuItem item, bool checked) override;
  void SetEnabled(MenuItem item, bool enabled) override;
  void Quit() override;
  bool Quitting() const override { return quitting_; }
  int DotsPerInchX() const override;
  int DotsPerInchY() const override;

 private:
  static int Slot(MenuItem item) { return static_cast<int>(item); }
  static bool IsCourse(int slot) { return slot >= Slot(MenuItem::Course0); }
  void ApplyEnabled();

  Clock& clock_;
  GameView* view_ = nullptr;
  MenuActions actions_ = {};
  bool quitting_ = false;
  std::array<bool, kMenuItems> checked_ = {};
  std::array<bool, kMenuItems> enabled_ = {true, true, true, true, true,
                                          true, true, true, true, true};
};

}  // namespace slalom
