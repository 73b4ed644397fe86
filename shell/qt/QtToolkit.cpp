#include "shell/qt/QtToolkit.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "shell/qt/GameView.h"

namespace slalom {

namespace {

const QScreen* ScreenOf(const QWidget* widget) {
  if (widget != nullptr && widget->screen() != nullptr) return widget->screen();
  return QGuiApplication::primaryScreen();
}

}  // namespace

void QtToolkit::Attach(GameView& view, const MenuActions& actions) {
  view_ = &view;
  actions_ = actions;
  for (int slot = 0; slot < kMenuItems; ++slot) actions_[slot]->setChecked(checked_[slot]);
  ApplyEnabled();
}

void QtToolkit::PumpEvents() { QCoreApplication::processEvents(); }

void QtToolkit::Refresh(const Surface& image) {
  if (view_ != nullptr) view_->ShowNow(image);
}

void QtToolkit::SetChecked(MenuItem item, bool checked) {
  checked_[Slot(item)] = checked;
  if (actions_[Slot(item)] != nullptr) actions_[Slot(item)]->setChecked(checked);
}

void QtToolkit::SetEnabled(MenuItem item, bool enabled) {
  enabled_[Slot(item)] = enabled;
  ApplyEnabled();
}

// A disabled course menu disables its items too, so that not even a
// triggered action can reach the course handler.
void QtToolkit::ApplyEnabled() {
  const bool courseMenu = enabled_[Slot(MenuItem::SetC)];
  for (int slot = 0; slot < kMenuItems; ++slot) {
    if (actions_[slot] == nullptr) continue;
    actions_[slot]->setEnabled(enabled_[slot] && (!IsCourse(slot) || courseMenu));
  }
}

// Stops the event loop without closing the window first; a run in progress
// sees Quitting() after its next PumpEvents and unwinds.
void QtToolkit::Quit() {
  quitting_ = true;
  QCoreApplication::exit(0);
}

int QtToolkit::DotsPerInchX() const { return qRound(ScreenOf(view_)->logicalDotsPerInchX()); }
int QtToolkit::DotsPerInchY() const { return qRound(ScreenOf(view_)->logicalDotsPerInchY()); }

}  // namespace slalom
