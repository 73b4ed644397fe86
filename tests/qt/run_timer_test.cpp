#include <QElapsedTimer>
#include <vector>

#include "WindowFixture.h"

namespace slalom {
namespace {

// The wipe's steps and the result come one a display frame: on a screen
// with no frame signal of its own, one refresh interval of the screen
// apart at least (60 Hz here), however quickly the machine draws.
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
  std::vector<qint64> stepAt;  // when each goal step was taken
  Click(MenuItem::Start);
  clock.start();
  int last = -1;
  while (RunInProgress(game)) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const int now = goalStep();
    if (now != last && last >= 0) stepAt.push_back(clock.elapsed());
    last = now;
  }
  // Wipe step 0 comes with the pause's last tick; steps 1..124 and the
  // result each with a display frame.
  ASSERT_EQ(stepAt.size(), 125u);
  for (std::size_t i = 1; i < stepAt.size(); ++i) {
    EXPECT_GE(stepAt[i] - stepAt[i - 1], 15) << "goal step " << i + 1 << " in the frame of the one before";
  }
  EXPECT_TRUE(Action(MenuItem::Start)->isEnabled());
}

}  // namespace
}  // namespace slalom
