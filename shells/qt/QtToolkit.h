// The toolkit operations on the real Qt window: events, the view, the menu
// items and the screen.
#pragma once

#include <array>

#include "game/Toolkit.h"

class QAction;

namespace slalom {

class GameView;

// The menu actions in the order of MenuItem; SetC is the course menu's own
// action on the menu bar.
using MenuActions = std::array<QAction*, kMenuItems>;

class QtToolkit : public Toolkit {
 public:
  // The window's view and menu actions, once the window has built them.
  void Attach(GameView& view, const MenuActions& actions);

  void Refresh(const Surface& image, std::span<const Rect> changed) override;
  void SetChecked(MenuItem item, bool checked) override;
  void SetEnabled(MenuItem item, bool enabled) override;
  void Quit() override;
  int DotsPerInchX() const override;
  int DotsPerInchY() const override;

 private:
  static int Slot(MenuItem item) { return static_cast<int>(item); }
  GameView* view_ = nullptr;
  MenuActions actions_ = {};
  std::array<bool, kMenuItems> checked_ = {};
  std::array<bool, kMenuItems> enabled_ = {true, true, true, true, true,
                                          true, true, true, true, true};
};

}  // namespace slalom
