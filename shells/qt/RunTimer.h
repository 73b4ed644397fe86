// Takes a run's steps from Qt's own event loop: a precise timer for the
// frame clock's ticks, the display's frames for the goal's wipe (Wayland's
// frame callbacks where Qt has them, else the screen's refresh rate, or on
// X the X server's own frames, the steps handed over ahead), and a zero
// timer for a step due at once, so the events that came meanwhile run
// first.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

#include "game/Run.h"

class QWidget;

namespace slalom {

struct Game;

// Display frames a window system can be handed ahead of their time, for
// it to show one a frame by itself.
class FramesAhead {
 public:
  // Whether it can take frames now; may ask the window system something
  // whose answer comes later (false until then).
  virtual bool FramesAheadReady(std::chrono::milliseconds frameInterval) = 0;
  // Each refresh from here until SendFramesAhead is the next frame.
  virtual void BeginFramesAhead() = 0;
  // Hands them over, the first for the screen's next frame; returns how many.
  virtual int SendFramesAhead(std::chrono::milliseconds frameInterval) = 0;

 protected:
  ~FramesAhead() = default;
};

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
  // Where the goal's wipe can be handed over ahead of its frames (the
  // window's drawing area on X); null: none.
  void QueueFramesWith(FramesAhead* frames) { ahead_ = frames; }

 signals:
  // A countdown frame or a race tick begins, its events already run.
  void tickBegins();
  // The run waits from now for the screen's next frame; said before the
  // wait is set.
  void displayFrameAwaited();
  // A wait is over: the run's next step is about to be taken.
  void stepDue();
  // The wipe's steps from here to the last, `count` of them, have been
  // handed to the window system at once, each for a display frame.
  void framesQueued(int count);

 protected:
  bool eventFilter(QObject* target, QEvent* event) override;

 private:
  void Step();
  bool QueueTheRestOfTheWipe();
  void WaitFor(const NextStep& next);
  void WaitForDisplayFrame();
  // The screen's frame interval in milliseconds, 60 Hz when unknown.
  int FrameInterval() const;

  Game& game_;
  QWidget& window_;
  std::function<void()> afterRun_;
  QTimer timer_;
  bool paced_ = true;
  FramesAhead* ahead_ = nullptr;
  bool frameRequested_ = false;
};

}  // namespace slalom
