/*
 * Checks the high score table both as text, the rows HighScoreRow builds from bestTime and
 * hiScore, and as the pixels OnHighScoreClick draws. Each test starts from a freshly loaded game
 * whose records are all 999. Tests then change the records directly or by ending a run through
 * ShowGoal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Goal.h"
#include "display/HighScore.h"
#include "display/Screens.h"
#include "game/Handlers.h"
#include "shells/scripted/ScriptedClock.h"
#include "shells/scripted/ScriptedToolkit.h"
#include "simulation/FrameClock.h"

namespace slalom {
namespace {

class HighScoreTest : public ::testing::Test {
 protected:
  HighScoreTest() : game(tk, clock) {
    tk.Attach(game);
    Load(game);
  }
  // Ends a run on `course` the way the race loop does.
  void RunEndsWith(int course, int raceTime, int missCount) {
    GameState& s = game.state;
    s.courseNo = static_cast<int16_t>(course);
    s.raceTime = static_cast<int16_t>(raceTime);
    s.missCount = static_cast<int16_t>(missCount);
    // The pause at the goal counts from tickDue, so it must hold a current clock reading before
    // ShowGoal. StepTheRun then carries the sequence through to the result, where the records
    // change.
    s.tickDue = ClockReading(clock);
    ShowGoal(game);
    tk.StepTheRun();
  }
  // The game is built from the toolkit and the clock, so both must stay declared before it.
  ScriptedClock clock;
  ScriptedToolkit tk;
  Game game;
};

TEST_F(HighScoreTest, StartUpRowsShowTheInitialRecords) {
  for (int i = 0; i < kCourses; ++i) {
    const std::string expected = " " + std::to_string(i + 1) + "      99'9       999";
    EXPECT_EQ(HighScoreRow(game.state, i).view(), expected);
  }
}

TEST_F(HighScoreTest, RowsFollowTheRecords) {
  // The last digit of the time goes behind the mark and the rest is padded to two digits, so 85
  // reads 08'5. The score is padded to three, so 42 reads 042.
  const struct { int course, best, high; const char* row; } cases[] = {
      {2, 123, 123, " 3      12'3       123"},
      {0, 85, 42, " 1      08'5       042"},
      {5, 0, 0, " 6      00'0       000"},
      {4, 999, 190, " 5      99'9       190"},
  };
  for (const auto& c : cases) {
    game.state.bestTime[c.course] = static_cast<int16_t>(c.best);
    game.state.hiScore[c.course] = static_cast<int16_t>(c.high);
    const TextLine row = HighScoreRow(game.state, c.course);
    EXPECT_EQ(row.view(), c.row);
    EXPECT_EQ(row.len, 22);
  }
}

TEST_F(HighScoreTest, RowsAfterRuns) {
  RunEndsWith(2, 123, 0);
  EXPECT_EQ(HighScoreRow(game.state, 2).view(), " 3      12'3       123");
  // Each miss adds 20, so the score is 150 + 2 * 20 = 190 and beats 999, but a run with misses
  // leaves the best time at 99'9.
  RunEndsWith(0, 150, 2);
  EXPECT_EQ(HighScoreRow(game.state, 0).view(), " 1      99'9       190");
  EXPECT_EQ(HighScoreRow(game.state, 1).view(), " 2      99'9       999");
}

TEST_F(HighScoreTest, HeadingHasItsGaps) {
  EXPECT_EQ(kHighScoreHeading, "COURSE  BESTTIME   HISCORE");
}

TEST_F(HighScoreTest, DrawsWithoutRefreshOverWhatWasThere) {
  // Green is no colour of the table, so a green pixel left over marks a place the drawing did not
  // cover.
  game.display.window.FillBox(0, 0, 639, 399, kGreen);
  OnHighScoreClick(game);
  EXPECT_EQ(tk.refreshCount, 0);
  const Surface first = game.display.window;
  OnHighScoreClick(game);
  EXPECT_EQ(game.display.window, first);  // the same picture twice
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) ASSERT_NE(first.At(x, y), kGreen) << x << "," << y;
  }
}

TEST_F(HighScoreTest, MenuItemDrawsTheTable) {
  Surface direct;
  OnHighScoreClick(game);
  direct = game.display.window;
  // The title screen replaces the table, so the last comparison holds only if the menu click draws
  // it again.
  DrawTitleScreen(game.state, game.display);
  tk.PostClick(MenuItem::HighScore);
  tk.RunPending();
  EXPECT_EQ(game.display.window, direct);
}

// Every text pixel lies in its line's box, in its line's colour.
TEST_F(HighScoreTest, TextInItsColoursAndColumns) {
  OnHighScoreClick(game);
  const Surface& w = game.display.window;
  // Entry 0 counts the heading's pixels, entries 1 to 6 those of the rows.
  std::vector<int> seenIn(7, 0);
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      const uint8_t c = w.At(x, y);
      if (c == kBrightWhite) continue;
      // Heading: 26 columns of 20 from x = 70; rows: 22 columns from 150.
      if (y >= 20 && y < 65 && x >= 70 && x < 590) {
        ASSERT_EQ(c, kMagenta) << x << "," << y;
        ++seenIn[0];
        continue;
      }
      // The division rounds toward zero, so y = 66 also gives row 0; the check y >= 70 below is
      // what rejects it. Text fills 45 of the 50 lines of a row, so y = 115 to 119 must stay
      // white.
      const int row = (y - 70) / 50;
      ASSERT_TRUE(y >= 70 && row < kCourses && y < 70 + 50 * row + 45 && x >= 150 && x < 590)
          << "stray pixel at " << x << "," << y;
      ASSERT_EQ(c, kBlue) << x << "," << y;
      ++seenIn[1 + row];
    }
  }
  // Without this a line that was never drawn would pass, since the loop only looks at pixels that
  // are not white.
  for (int k = 0; k < 7; ++k) EXPECT_GT(seenIn[k], 0) << "line " << k;
}

// The whole screen against its texts drawn one by one over the white box.
TEST_F(HighScoreTest, ExactlyTheHeadingAndSixRows) {
  // One row differs from the others, so a record shown in the wrong row is noticed.
  game.state.bestTime[2] = 123;
  game.state.hiScore[2] = 123;
  OnHighScoreClick(game);
  Display expected;
  expected.window.FillBox(0, 0, 639, 399, kBrightWhite);
  expected.fonts.Draw(expected.window, 70, 20, 40, kMagenta, "COURSE  BESTTIME   HISCORE");
  const char* rows[] = {" 1      99'9       999", " 2      99'9       999", " 3      12'3       123",
                        " 4      99'9       999", " 5      99'9       999", " 6      99'9       999"};
  for (int i = 0; i < kCourses; ++i) {
    expected.fonts.Draw(expected.window, 150, 70 + 50 * i, 40, kBlue, rows[i]);
  }
  EXPECT_EQ(game.display.window, expected.window);
}

}  // namespace
}  // namespace slalom
