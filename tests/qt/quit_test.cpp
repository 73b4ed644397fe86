#include <QMetaObject>
#include <QTimer>
#include <functional>

#include "WindowFixture.h"

namespace slalom {
namespace {

// Runs the application's event loop as main does. Should the program fail
// to end, a watchdog stops the loop with 1 instead of the 0 of a quit.
int RunEventLoop() {
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  watchdog.start(20000);
  return QApplication::exec();
}

enum class EndBy { EndItem, CloseControl };

class QuitTest : public WindowTest, public ::testing::WithParamInterface<EndBy> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window.ShowCentred();
  }
  void End() {
    if (GetParam() == EndBy::EndItem) {
      Click(MenuItem::End);
    } else {
      window.close();
    }
  }
  // Ends the program from the event queue, as a click would arrive.
  void QueueEnd() {
    QMetaObject::invokeMethod(&window, [this] { End(); }, Qt::QueuedConnection);
  }
  // Queues the end once `when` holds inside a run.
  void EndDuringRunWhen(std::function<bool()> when) {
    clock.onSleep = [this, when, queued = false]() mutable {
      if (!queued && when()) {
        queued = true;
        QueueEnd();
      }
    };
    QMetaObject::invokeMethod(&window, [this] { Click(MenuItem::Start); }, Qt::QueuedConnection);
  }
};

TEST_P(QuitTest, EndWhileIdleStopsTheEventLoop) {
  QueueEnd();
  EXPECT_EQ(RunEventLoop(), 0);
  EXPECT_TRUE(game.ended);
}

TEST_P(QuitTest, EndDuringTheCountdownUnwindsTheRun) {
  EndDuringRunWhen([this] { return game.state.countdown == 15; });
  EXPECT_EQ(RunEventLoop(), 0);
  EXPECT_TRUE(game.ended);
  EXPECT_EQ(game.state.countdown, 15);
  EXPECT_EQ(game.state.raceTime, 0);
}

TEST_P(QuitTest, EndDuringTheRaceUnwindsWithoutAGoal) {
  EndDuringRunWhen([this] { return game.state.raceTime == 20; });
  EXPECT_EQ(RunEventLoop(), 0);
  EXPECT_TRUE(game.ended);
  // The end arrives at the next tick's events, before its physics step.
  EXPECT_EQ(game.state.raceTime, 20);
  EXPECT_LT(game.state.nextGate, game.state.gateCount);
  // No goal sequence ran: the menus were never given back.
  EXPECT_FALSE(Action(MenuItem::Start)->isEnabled());
}

TEST_P(QuitTest, EndDuringTheGoalEndsAtOnce) {
  // Asked for in the goal's pause: no wipe step, no result, no menus back.
  EndDuringRunWhen([this] { return game.run.phase == RunPhase::Wipe; });
  EXPECT_EQ(RunEventLoop(), 0);
  EXPECT_TRUE(game.ended);
  EXPECT_EQ(game.state.nextGate, game.state.gateCount);
  EXPECT_EQ(game.run.wipeStep, 0);
  EXPECT_EQ(game.state.score, 0);
  EXPECT_FALSE(Action(MenuItem::Start)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Ends, QuitTest, ::testing::Values(EndBy::EndItem, EndBy::CloseControl),
                         [](const auto& info) {
                           return info.param == EndBy::EndItem ? "EndItem" : "CloseControl";
                         });

}  // namespace
}  // namespace slalom
