#include "shells/qt/MenuBarStyle.h"

#include <QApplication>
#include <QStyleOptionMenuItem>
#include <QWidget>

namespace slalom {

MenuBarStyle* MenuBarStyle::Instance() {
  static MenuBarStyle* style = [] {
    auto* made = new MenuBarStyle;
    made->setParent(qApp);
    return made;
  }();
  return style;
}

// The menu bar has the keyboard only after Alt (or once a menu closed with
// Escape); then its current title is drawn pressed.
void MenuBarStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
  const bool keyboardTitle = element == CE_MenuBarItem && widget != nullptr &&
                             widget->hasFocus() && option->state.testFlag(State_Selected);
  if (!keyboardTitle) return QProxyStyle::drawControl(element, option, painter, widget);
  QStyleOptionMenuItem pressed = *qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  pressed.state |= State_Sunken;
  QProxyStyle::drawControl(element, &pressed, painter, widget);
}

}  // namespace slalom
