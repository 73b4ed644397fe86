// The real window on the offscreen platform, with a clock the test drives:
// every reading moves it on one millisecond and a sleep moves it at once,
// so a whole run takes no real time.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <functional>

#include "game/Handlers.h"
#include "game/Run.h"
#include "shells/qt/GameWindow.h"
#include "shells/qt/QtSession.h"
#include "shells/qt/QtToolkit.h"
#include "shells/scripted/ScriptedClock.h"

namespace slalom {

// One application for all tests, never destroyed: tearing it down after
// main has returned would outlive Qt's own statics.
inline QApplication& TestApp() {
  static int argc = 1;
  static char name[] = "qt_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// Lets the event loop run until the run in progress (many turns of it) is
// over, then once more, where the window repaints.
inline void ProcessEventsUntilIdle(const Game& game) {
  while (RunInProgress(game)) QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// The clock jumps to each tick at once, so the display frames of the wipe
// come at once too.
inline void WipeAtOnce(GameWindow& window) { window.runTimer().PaceByDisplay(false); }

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { WipeAtOnce(window); }

  QAction* Action(MenuItem item) { return window.action(item); }
  void Click(MenuItem item) { Action(item)->trigger(); }
  int CheckedCourses() {
    int n = 0;
    for (int c = 0; c < 6; ++c) n += Action(CourseItem(c))->isChecked() ? 1 : 0;
    return n;
  }

  QApplication& app = TestApp();
  ScriptedClock clock;
  QtSession session{clock};
  QtToolkit& toolkit = session.toolkit;
  Game& game = session.game;
  GameWindow& window = session.window;
};

}  // namespace slalom
