#include <QElapsedTimer>
#include <vector>

#include "WindowFixture.h"

namespace slalom {
namespace {

// The wipe's steps and the result come one a display frame: on a screen
// with no frame signal of its own, one refresh interval of the screen
// apart at least (60 Hz here), however quickly the machine draws. Each wait
// is timed from just before it is set to just after it is over, so a busy
// machine can only make it look longer.
TEST_F(WindowTest, EachWipeStepIsADisplayFrameOfItsOwn) {
  window.runTimer().PaceByDisplay(true);
  window.ShowCentred();
  QElapsedTimer clock;
  // The goal's progress: the next wipe step, then 125 for the result, 126
  // once it is on the screen; -1 before the goal.
  const auto goalStep = [this] {
    switch (game.run.phase) {
      case RunPhase::Wipe: return game.run.ticksToWait > 0 ? -1 : game.run.wipeStep;
      case RunPhase::Finish: return 125;
      case RunPhase::Idle: return 126;
      default: return -1;
    }
  };
  std::vector<qint64> frameWaits;  // how long each wait for a display frame took
  qint64 awaitedAt = -1;
  QObject::connect(&window.runTimer(), &RunTimer::displayFrameAwaited, [&] { awaitedAt = clock.elapsed(); });
  QObject::connect(&window.runTimer(), &RunTimer::stepDue, [&] {
    if (awaitedAt >= 0) frameWaits.push_back(clock.elapsed() - awaitedAt);
    awaitedAt = -1;
  });
  int goalSteps = 0;  // goal steps taken after the first
  Click(MenuItem::Start);
  clock.start();
  int last = -1;
  while (RunInProgress(game)) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const int now = goalStep();
    if (now != last && last >= 0) ++goalSteps;
    last = now;
  }
  // Wipe step 0 comes with the pause's last tick; steps 1..124 and the
  // result each after a display frame of their own.
  ASSERT_EQ(goalSteps, 125);
  ASSERT_EQ(frameWaits.size(), 125u);
  for (std::size_t i = 0; i < frameWaits.size(); ++i) {
    EXPECT_GE(frameWaits[i], 15) << "goal step " << i + 2 << " in the frame of the one before";
  }
  EXPECT_TRUE(Action(MenuItem::Start)->isEnabled());
}

}  // namespace
}  // namespace slalom
