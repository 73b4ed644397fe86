#include <gtest/gtest.h>

#include <string>

#include "game/Goal.h"
#include "game/Handlers.h"
#include "game/Run.h"
#include "shells/scripted/ScriptedSession.h"

namespace slalom {
namespace {

// The steps of a run as a shell takes them, each written as what it did
// (c countdown, r race, w wipe, f finish, . only a look at the clock) and
// what it then waited for (T tick, N now, D display frame, - nothing), the
// clock sleeping to each tick as a plain shell would.
std::string StepsOfARun(ScriptedSession& session, int maxSteps = 2000) {
  Game& game = session.game;
  OnMenuClick(game, MenuItem::Start);
  std::string steps;
  NextStep next{RunWait::Now};
  while (RunInProgress(game) && maxSteps-- > 0) {
    if (next.wait == RunWait::Tick) session.clock.SleepUntil(next.at);
    const StepTaken step = StepRun(game);
    steps += ".crwf"[static_cast<int>(step.did)];
    steps += "-NTD"[static_cast<int>(step.next.wait)];
    next = step.next;
  }
  return steps;
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Course 1 with no key: 63 race ticks. Every tick's work follows a look
// that finds it due and lets the events run (.N); the pause is eleven looks
// (the last race tick's own and ten more), the first wipe step comes with
// the last of them, every later step and the result with a display frame.
TEST(RunSteps, AWholeRunStepByStep) {
  ScriptedSession session;
  const std::string want = "cT" + Repeat(".NcT", 29) + Repeat(".NrT", 63) + Repeat(".T", 10) + "wD" +
                           Repeat("wD", 124) + "f-";
  EXPECT_EQ(StepsOfARun(session), want);
  EXPECT_FALSE(RunInProgress(session.game));
  EXPECT_EQ(session.game.state.raceTime, 63);
  EXPECT_TRUE(session.game.menus.Enabled(MenuItem::Start));
}

// A look before the tick is due changes nothing but tickNow and says when
// to look again: the first reading 101 ms after the tick's time.
TEST(RunSteps, ALookTooEarlyChangesNothing) {
  ScriptedSession session(5000);
  Game& game = session.game;
  OnMenuClick(game, MenuItem::Start);  // the schedule: 5000
  const StepTaken first = StepRun(game);
  ASSERT_EQ(first.did, RunPhase::Countdown);
  ASSERT_EQ(first.next.wait, RunWait::Tick);
  EXPECT_EQ(first.next.at, 5101u);
  const GameState before = game.state;
  const StepTaken early = StepRun(game);
  EXPECT_EQ(early.did, RunPhase::Idle);
  EXPECT_EQ(early.next, (NextStep{RunWait::Tick, 5101}));
  EXPECT_EQ(game.state.countdown, before.countdown);
  EXPECT_EQ(game.state.tickDue, before.tickDue);
  session.clock.Advance(5101 - session.clock.now());
  EXPECT_EQ(StepRun(game).next.wait, RunWait::Now) << "due: the events run first";
  EXPECT_EQ(game.state.tickDue, 5100);
  EXPECT_EQ(StepRun(game).did, RunPhase::Countdown);
}

// A first frame whose work took 350 ms: it and the next two ticks are due
// at the first look, each after its events; the schedule keeps its 100-ms
// grid, and the tick after them waits again.
TEST(RunSteps, LateTicksRunBackToBack) {
  ScriptedSession session(1000);
  Game& game = session.game;
  OnMenuClick(game, MenuItem::Start);  // the schedule: 1000
  session.clock.Advance(350);
  EXPECT_EQ(StepRun(game).next.wait, RunWait::Now);
  EXPECT_EQ(game.state.tickDue, 1100);
  for (int16_t due : {1200, 1300}) {
    EXPECT_EQ(StepRun(game), (StepTaken{RunPhase::Countdown, {RunWait::Now}}));
    EXPECT_EQ(game.state.tickDue, due);
  }
  EXPECT_EQ(StepRun(game), (StepTaken{RunPhase::Countdown, {RunWait::Tick, 1401}}));
  EXPECT_EQ(game.state.countdown, 26);
}

// Once the game has ended no step does anything, in any phase.
TEST(RunSteps, NoStepAfterTheEnd) {
  for (const int stepsFirst : {1, 100, 250}) {
    ScriptedSession session;
    Game& game = session.game;
    OnMenuClick(game, MenuItem::Start);
    for (int i = 0; i < stepsFirst; ++i) {
      const StepTaken step = StepRun(game);
      if (step.next.wait == RunWait::Tick) session.clock.SleepUntil(step.next.at);
    }
    OnMenuClick(game, MenuItem::End);
    const GameState before = game.state;
    const int refreshes = session.tk.refreshCount;
    EXPECT_EQ(StepRun(game), (StepTaken{}));
    EXPECT_FALSE(RunInProgress(game));
    EXPECT_EQ(session.tk.refreshCount, refreshes);
    EXPECT_EQ(game.state.raceTime, before.raceTime);
  }
}

}  // namespace
}  // namespace slalom
