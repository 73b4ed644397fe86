// Takes a run's steps from Qt's own event loop: a precise timer for the
// frame clock's ticks, the display's frames for the goal's wipe (Wayland's
// frame callbacks where Qt has them, else the screen's refresh rate), and
// a zero timer for a step due at once, so the events that came meanwhile
// run first.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "game/Run.h"

class QWidget;

namespace slalom {

struct Game;

class RunTimer : public QObject {
  Q_OBJECT

 public:
  // `window` is the top-level window whose frames pace the wipe;
  // `afterRun` runs once a run has ended with its result on the screen.
  RunTimer(Game& game, QWidget& window, std::function<void()> afterRun);

  // The run the game has just begun: its first step comes from the event
  // loop, once the click that began it has returned.
  void Begin();
  // Every display frame at once instead (for tests on a clock of their
  // own): the wipe takes no real time.
  void PaceByDisplay(bool paced) { paced_ = paced; }

 signals:
  // A countdown frame or a race tick begins, its events already run.
  void tickBegins();
  // The run waits from now for the screen's next frame; said before the
  // wait is set.
  void displayFrameAwaited();
  // A wait is over: the run's next step is about to be taken.
  void stepDue();

 protected:
  bool eventFilter(QObject* target, QEvent* event) override;

 private:
  void Step();
  void WaitFor(const NextStep& next);
  void WaitForDisplayFrame();
  // The screen's frame interval in milliseconds, 60 Hz when unknown.
  int FrameInterval() const;

  Game& game_;
  QWidget& window_;
  std::function<void()> afterRun_;
  QTimer timer_;
  bool paced_ = true;
  bool frameRequested_ = false;
};

}  // namespace slalom
