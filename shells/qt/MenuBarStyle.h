// The menu bar's look: the title that holds the keyboard is drawn
// highlighted, as a title with its menu open is. Qt's own style shows
// nothing when Alt moves the keyboard to the menu bar, and the keys then
// seem to do nothing.
#pragma once

#include <QProxyStyle>

namespace slalom {

class MenuBarStyle : public QProxyStyle {
  Q_OBJECT

 public:
  // The one instance, owned by the application.
  static MenuBarStyle* Instance();

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};

}  // namespace slalom
