// Ends the game when its window is destroyed from outside (an X client
// destroying it, as `xdotool windowclose` does), which Qt does not report:
// the program would go on with no window. A close request is the window's
// close control and needs nothing of this.
#pragma once

#include <QAbstractNativeEventFilter>

#include "game/Game.h"

class QWidget;

namespace slalom {

class WindowGone : public QAbstractNativeEventFilter {
 public:
  // Watches `window` on X11 for as long as it lives; elsewhere does nothing.
  WindowGone(Game& game, QWidget& window);
  ~WindowGone() override;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  Game& game_;
  QWidget& window_;
  bool installed_ = false;
};

}  // namespace slalom
