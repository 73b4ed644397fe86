#include "shells/qt/KeyRouter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "game/Keyboard.h"

namespace slalom {

namespace {

bool IsKeyEvent(const QEvent* event) {
  const QEvent::Type type = event->type();
  return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

// Alt or Meta alone moves the keyboard to the menu bar, with either hand.
bool IsMenuBarKey(int qtKey) {
  return qtKey == Qt::Key_Alt || qtKey == Qt::Key_AltGr || qtKey == Qt::Key_Meta ||
         qtKey == Qt::Key_Super_L || qtKey == Qt::Key_Super_R;
}

bool IsMenu(const QWidget* widget) {
  return qobject_cast<const QMenu*>(widget) != nullptr ||
         qobject_cast<const QMenuBar*>(widget) != nullptr;
}

}  // namespace

int GameKeyCode(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Left: return kKeyLeft;
    case Qt::Key_Right: return kKeyRight;
    case Qt::Key_Shift: return kKeyShift;
    default: return 0;
  }
}

KeyRouter::KeyRouter(Game& game, QWidget& window) : game_(game), window_(window) {
  qApp->installEventFilter(this);
}

KeyRouter::~KeyRouter() { qApp->removeEventFilter(this); }

// The window, its children and its menus, which are windows of their own
// whose parents lead back to it.
bool KeyRouter::Ours(const QWidget* widget) const {
  for (; widget != nullptr; widget = widget->parentWidget()) {
    if (widget == &window_) return true;
  }
  return false;
}

bool KeyRouter::eventFilter(QObject* target, QEvent* event) {
  if (!IsKeyEvent(event) || !target->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(target);
  if (!Ours(widget)) return false;
  return Route(widget, static_cast<QKeyEvent*>(event));
}

// True when the event goes no further.
bool KeyRouter::Route(QWidget* target, QKeyEvent* key) {
  const bool inRun = !KeysMayLeaveTheGame(game_);
  const bool inMenu = IsMenu(target);
  // In a run Alt reaches nothing, not even an open menu (it would hand the
  // keyboard to the menu bar), and no other key reaches the window's own
  // handlers; an open menu still takes its arrows, Return and Escape.
  if (inRun && IsMenuBarKey(key->key())) return true;
  // Escape would close the menu and leave the keyboard with the menu bar;
  // in a run the menu just closes, as on a click beside it.
  if (inRun && key->key() == Qt::Key_Escape) {
    if (auto* menu = qobject_cast<QMenu*>(target); menu != nullptr && key->type() == QEvent::KeyPress) {
      menu->hide();
      return true;
    }
  }
  const int code = GameKeyCode(key->key());
  if (code == 0) return inRun && !inMenu;
  if (key->type() == QEvent::ShortcutOverride) return false;
  OnKey(game_, {.code = code,
                .down = key->type() == QEvent::KeyPress,
                .autoRepeat = key->isAutoRepeat(),
                .place = inMenu ? KeyPlace::OwnMenu : KeyPlace::Window});
  // A menu still moves through its items; the window has nothing more to do.
  return !inMenu;
}

}  // namespace slalom
