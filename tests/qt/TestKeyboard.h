// A keyboard for the offscreen window tests, delivered the way the window
// system delivers one: to the focus window, where Qt passes a key on to the
// focus widget or to the open menu, each key with the modifiers held just
// before it, as X reports them. The keys go through everything Qt does
// with a real key, the game's own key router and the menu bar's watch for
// Alt included.
#pragma once

#include <QApplication>
#include <QWidget>
#include <QTest>
#include <QWindow>
#include <set>

namespace slalom {

class TestKeyboard {
 public:
  // A key going down, or with the key already down an auto-repeat pair.
  void Press(Qt::Key key) {
    if (IsDown(key)) return Repeat(key);
    Send(true, key, false);
    down_.insert(key);
    if (key == Qt::Key_Shift) ModifiersNow();
  }
  void Release(Qt::Key key) {
    if (!IsDown(key)) return;
    Send(false, key, false);
    down_.erase(key);
    if (key == Qt::Key_Shift) ModifiersNow();
  }
  // What a held key sends while it stays down: a release and a press, both
  // marked as auto-repeated.
  void Repeat(Qt::Key key) {
    Send(false, key, true);
    Send(true, key, true);
  }
  void Tap(Qt::Key key) {
    Press(key);
    Release(key);
  }
  void ReleaseAll() {
    while (!down_.empty()) Release(static_cast<Qt::Key>(*down_.begin()));
  }

  bool IsDown(Qt::Key key) const { return down_.count(key) != 0; }

  Qt::KeyboardModifiers Modifiers() const {
    Qt::KeyboardModifiers m;
    if (IsDown(Qt::Key_Shift)) m |= Qt::ShiftModifier;
    if (IsDown(Qt::Key_Alt)) m |= Qt::AltModifier;
    return m;
  }

  // Where the window system sends keys now: the open menu, which holds
  // the keyboard while it is open, or else the active window; none while no
  // window of the program has the keyboard. (The offscreen platform leaves
  // a closed menu the focus window, where X gives the keyboard back.)
  static QWindow* Target() {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->windowHandle();
    if (QWidget* active = QApplication::activeWindow()) return active->windowHandle();
    return nullptr;
  }

 private:
  void Send(bool press, Qt::Key key, bool repeat) {
    QWindow* target = Target();
    if (target == nullptr) return;
    qt_handleKeyEvent(target, press ? QEvent::KeyPress : QEvent::KeyRelease, key, Modifiers(),
                      QString(), repeat);
  }

  // The offscreen platform has no keyboard to ask for its modifiers: it
  // answers with those of the last key event, for Shift itself the state
  // before it. The release of a key that is no key at all, for no window
  // in particular, carries the state as it is now, also while no window
  // of the program has the keyboard.
  void ModifiersNow() { qt_handleKeyEvent(nullptr, QEvent::KeyRelease, Qt::Key_unknown, Modifiers()); }

  std::set<int> down_;
};

}  // namespace slalom
