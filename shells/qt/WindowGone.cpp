/*
 * Listens to the raw X events of the whole program for the destruction of one window and then ends
 * the game, unless it has ended already; every event still goes on to Qt.
 */
#include "shells/qt/WindowGone.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include "game/Handlers.h"

namespace slalom {

WindowGone::WindowGone(Game& game, QWidget& window) : game_(game), window_(window) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  QCoreApplication::instance()->installNativeEventFilter(this);
  installed_ = true;
}

WindowGone::~WindowGone() {
  if (installed_) QCoreApplication::instance()->removeNativeEventFilter(this);
}

// The window learns of its own destruction through the structure events
// Qt asks for on every window it makes.
bool WindowGone::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks an event another client sent; without it both kinds compare equal.
  if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY) return false;
  const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
  // Unlike winId(), this creates no native window when there is none; it gives 0.
  const WId ours = window_.internalWinId();
  if (ours == 0 || destroyed->window != ours) return false;
  if (!game_.ended) OnEndClick(game_);
  return false;
}

}  // namespace slalom
