/*
 * Drives whole runs of the game through a scripted toolkit and clock, checking timing, key input,
 * menu state and early ending. A test posts clicks, then RunPending works through them and the run
 * they start, while the onPump and onRefresh hooks sample or inject events from inside that call.
 * Hooks must therefore be set before RunPending. Within a tick the pump hook comes first, then the
 * waiting events, then the frame's refresh.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/Handlers.h"
#include "game/Keyboard.h"
#include "shells/scripted/ScriptedClock.h"
#include "shells/scripted/ScriptedSession.h"
#include "shells/scripted/ScriptedToolkit.h"

namespace slalom {
namespace {

// The game on the scripted toolkit, loaded, with course `n` chosen.
class Race : public ::testing::Test {
 protected:
  Race() : game(tk, clock) { tk.Attach(game); }
  void SetUp() override { Load(game); }
  GameState& s = game.state;
  // Members are built in declaration order, so clock and tk must stay above game, whose
  // constructor receives both, and they are destroyed after it.
  ScriptedClock clock;
  ScriptedToolkit tk;
  Game game;
};

TEST_F(Race, StartRunsCountdownAndRaceWithMenusDisabled) {
  std::vector<int> countdowns, times;
  std::vector<bool> startEnabled;
  tk.onRefresh = [&](const Surface&) {
    countdowns.push_back(s.countdown);
    times.push_back(s.raceTime);
    // One true entry means at least one of the three items was enabled, so a single false check
    // per frame covers them all.
    startEnabled.push_back(tk.Enabled(MenuItem::Start) || tk.Enabled(MenuItem::HighScore) ||
                           tk.Enabled(MenuItem::SetC));
  };
  tk.PostClick(MenuItem::Start);
  tk.RunPending();
  // 30 countdown frames (29 .. 0) then one frame per race tick, 63 on course 1.
  ASSERT_GE(countdowns.size(), 30u + 63u);
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(countdowns[i], 29 - i);
    EXPECT_EQ(times[i], 0);
  }
  // Entries 0 to 29 belong to the countdown, so race tick 1 is entry 30 and tick 63 is entry 92.
  for (int t = 1; t <= 63; ++t) EXPECT_EQ(times[29 + t], t);
  for (std::size_t i = 0; i < 93; ++i) EXPECT_FALSE(startEnabled[i]) << i;
  EXPECT_EQ(s.raceTime, 63);
  EXPECT_EQ(s.missCount, 5);
  EXPECT_TRUE(tk.Enabled(MenuItem::Start));
  EXPECT_TRUE(tk.Enabled(MenuItem::HighScore));
  EXPECT_TRUE(tk.Enabled(MenuItem::SetC));
}

TEST_F(Race, EveryTickIsOneHundredMilliseconds) {
  std::vector<uint64_t> at;
  tk.onPump = [&] { at.push_back(clock.now()); };
  const uint64_t started = clock.now();
  tk.PostClick(MenuItem::Start);
  tk.RunPending();
  // Exactly one pump per tick; the index arithmetic below relies on it.
  ASSERT_EQ(at.size(), 30u + 63u);
  for (std::size_t i = 1; i < at.size(); ++i) {
    // Ticks start on the grid: 101 ms after the start reading, then every 100.
    EXPECT_EQ(at[i] - started, 100 * i + 1 + 1) << i;
  }
}

TEST_F(Race, KeysActAtTheStartOfTheNextTick) {
  // Right pressed during the first race tick's wait acts in tick 2.
  tk.onRefresh = [&](const Surface&) {
    // True only at the refresh of race tick 1, after that tick has moved the rider, so the key has
    // to wait for the next pump.
    if (s.countdown == 0 && s.raceTime == 1) tk.PostKeyDown(kKeyRight);
  };
  std::vector<int> headings;
  tk.onPump = [&] {
    if (s.countdown == 0) headings.push_back(s.heading);
  };
  tk.PostClick(MenuItem::Start);
  tk.RunPending();
  ASSERT_GE(headings.size(), 3u);
  // Each entry is the heading before a race tick's events run.
  EXPECT_EQ(headings[1], 0);  // tick 1 ran without the key
  EXPECT_EQ(headings[2], 1);  // tick 2 turned
}

TEST_F(Race, KeyHandlersLeftThenRightAndShift) {
  // The last direction pressed wins, and releasing either arrow stops the steering even if the
  // other is still down: left, right, then left up gives 0. Shift is tracked independently.
  const struct { std::vector<std::pair<bool, int>> events; int steer, shift; } cases[] = {
      {{{true, kKeyLeft}}, -1, 0},
      {{{true, kKeyLeft}, {true, kKeyRight}}, 1, 0},
      {{{true, kKeyLeft}, {true, kKeyRight}, {false, kKeyLeft}}, 0, 0},
      {{{true, kKeyLeft}, {true, kKeyRight}, {false, kKeyRight}}, 0, 0},
      {{{true, kKeyShift}}, 0, 1},
      {{{true, kKeyShift}, {true, kKeyRight}}, 1, 1},
      {{{true, kKeyShift}, {true, kKeyRight}, {false, kKeyShift}}, 1, 0},
      {{{true, 65}, {false, 65}}, 0, 0},  // other keys do nothing
  };
  for (const auto& c : cases) {
    // The cases share one game, so each must start from released keys.
    s.steerDir = 0;
    s.shiftHeld = 0;
    for (auto [down, key] : c.events) down ? OnKeyDown(game, key) : OnKeyUp(game, key);
    EXPECT_EQ(s.steerDir, c.steer);
    EXPECT_EQ(s.shiftHeld, c.shift);
  }
  // Losing the keyboard must clear both values without any key-up arriving.
  OnKeyDown(game, kKeyLeft);
  OnKeyDown(game, kKeyShift);
  OnKeyboardLost(game);
  EXPECT_EQ(s.steerDir, 0);
  EXPECT_EQ(s.shiftHeld, 0);
}

TEST_F(Race, KeyHeldWhileChoosingStartActsFromTheFirstTick) {
  OnKeyDown(game, kKeyRight);
  int firstHeading = -1;
  tk.onRefresh = [&](const Surface&) {
    if (s.countdown == 0 && s.raceTime == 1) firstHeading = s.heading;
  };
  tk.PostClick(MenuItem::Start);
  tk.RunPending();
  EXPECT_EQ(firstHeading, 1);
  EXPECT_EQ(s.steerDir, 1);  // not reset by the run
}

TEST_F(Race, EndDuringCountdownOrRaceUnwindsWithinOneTick) {
  // Pump 5 falls in the countdown; pump 40 follows 30 countdown frames and 9 race frames, so it
  // falls in the race.
  for (int quitAtPump : {5, 40}) {
    // An ended game cannot run again, so each case gets its own session.
    ScriptedSession session;
    ScriptedToolkit& tk2 = session.tk;
    int ranGoal = 0;
    tk2.onPump = [&] {
      if (tk2.pumpCount == quitAtPump) tk2.PostClick(MenuItem::End);
    };
    // Counts every refresh, so a goal sequence drawn after the end would push it past quitAtPump -
    // 1.
    tk2.onRefresh = [&](const Surface&) { ++ranGoal; };
    tk2.PostClick(MenuItem::Start);
    tk2.RunPending();
    EXPECT_TRUE(session.game.ended);
    EXPECT_EQ(tk2.pumpCount, quitAtPump) << "no tick after the end";
    EXPECT_EQ(ranGoal, quitAtPump - 1) << "no goal sequence";
    EXPECT_FALSE(tk2.Enabled(MenuItem::Start));
  }
}

TEST_F(Race, CourseChoiceMovesTheCheckMarkAndResets) {
  EXPECT_TRUE(tk.Checked(CourseItem(0)));
  // The repeated 1 shows that choosing the current course again still resets the rider.
  for (int n : {3, 1, 1, 5}) {
    s.posX = 77;
    tk.PostClick(CourseItem(n));
    tk.RunPending();
    EXPECT_EQ(s.courseNo, n);
    EXPECT_EQ(s.posX, 0);
    EXPECT_EQ(s.gateCount, s.courseGates[n]);
    for (int c = 0; c < kCourses; ++c) EXPECT_EQ(tk.Checked(CourseItem(c)), c == n);
  }
  EXPECT_FLOAT_EQ(s.slope, 0.6f);
}

TEST_F(Race, ClicksOnDisabledItemsAreDropped) {
  int courseClicks = 0;
  tk.onPump = [&] {
    // The third pump lies within the countdown, when these items are disabled.
    if (tk.pumpCount == 3) {
      tk.PostClick(CourseItem(4));
      tk.PostClick(MenuItem::HighScore);
      tk.PostClick(MenuItem::Start);
      ++courseClicks;
    }
  };
  tk.PostClick(MenuItem::Start);
  tk.RunPending();
  EXPECT_EQ(courseClicks, 1);
  EXPECT_EQ(s.courseNo, 0);
  EXPECT_EQ(s.raceTime, 63) << "one run only, not restarted";
}

}  // namespace
}  // namespace slalom
