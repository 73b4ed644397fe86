/*
 * Passes the game's requests on to Qt: redraws to the view, ticks and enabled states to the menu
 * actions, quitting to the event loop. Each menu state is stored by slot as well as applied, so
 * one set before there are any actions is not lost. Attach then copies the stored states onto the
 * actions it is given.
 */
#include "shells/qt/QtToolkit.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "shells/qt/GameView.h"

namespace slalom {

namespace {

// Before Attach the view is null, and the primary screen answers instead.
const QScreen* ScreenOf(const QWidget* widget) {
  if (widget != nullptr && widget->screen() != nullptr) return widget->screen();
  return QGuiApplication::primaryScreen();
}

}  // namespace

void QtToolkit::Attach(GameView& view, const MenuActions& actions) {
  view_ = &view;
  actions_ = actions;
  for (int slot = 0; slot < kMenuItems; ++slot) {
    actions_[slot]->setChecked(checked_[slot]);
    actions_[slot]->setEnabled(enabled_[slot]);
  }
}

// Before Attach there is no view, and the redraw is dropped.
void QtToolkit::Refresh(const Surface& image, std::span<const Rect> changed) {
  if (view_ != nullptr) view_->ShowNow(image, changed);
}

void QtToolkit::SetChecked(MenuItem item, bool checked) {
  checked_[Slot(item)] = checked;
  if (actions_[Slot(item)] != nullptr) actions_[Slot(item)]->setChecked(checked);
}

void QtToolkit::SetEnabled(MenuItem item, bool enabled) {
  enabled_[Slot(item)] = enabled;
  if (actions_[Slot(item)] != nullptr) actions_[Slot(item)]->setEnabled(enabled);
}

// Stops the event loop without closing the window first; a run in progress
// takes no further step.
void QtToolkit::Quit() { QCoreApplication::exit(0); }

int QtToolkit::DotsPerInchX() const { return qRound(ScreenOf(view_)->logicalDotsPerInchX()); }
int QtToolkit::DotsPerInchY() const { return qRound(ScreenOf(view_)->logicalDotsPerInchY()); }

}  // namespace slalom
