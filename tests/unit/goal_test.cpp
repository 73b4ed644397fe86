#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "game/Goal.h"
#include "display/HighScore.h"
#include "game/Handlers.h"
#include "shells/scripted/ScriptedSession.h"
#include "simulation/FrameClock.h"

namespace slalom {
namespace {

// Records every menu item enabled or disabled, with the refreshes seen so far.
class LoggingToolkit : public ScriptedToolkit {
 public:
  struct Change {
    MenuItem item;
    bool enabled;
    int refreshesBefore;
  };
  void SetEnabled(MenuItem item, bool enabled) override {
    changes.push_back({item, enabled, refreshCount});
    ScriptedToolkit::SetEnabled(item, enabled);
  }
  std::vector<Change> changes;
};

// A loaded game at the goal of a run: menus disabled as `start` leaves them,
// the schedule taken from the clock, and a last race frame whose every pixel
// can be told from the band, the wipe and the result text.
class GoalTest : public ::testing::Test {
 protected:
  explicit GoalTest(uint64_t startMs = 5000) : clock(startMs), game(tk, clock) {
    tk.Attach(game);
    Load(game);
    game.menus.SetIdle(tk, false);
    tk.changes.clear();
    game.state.tickDue = ClockReading(clock);
    PaintLastFrame(game.display.window);
    lastFrame = game.display.window;
    // On the screen as the race's last refresh showed it.
    tk.RefreshAll(game.display.window);
    tk.refreshCount = 0;
    tk.onRefresh = [this](const Surface& image) {
      shown.push_back(image);
      tickNowAtRefresh.push_back(game.state.tickNow);
      tickDueAtRefresh.push_back(game.state.tickDue);
    };
  }

  static void PaintLastFrame(Surface& w) {
    const uint8_t frame[] = {kGreen, kGrey, kLightGreen};
    for (int y = 0; y < 400; ++y) {
      for (int x = 0; x < 640; ++x) w.Set(x, y, x < 500 ? frame[(x * 7 + y * 3) % 3] : uint8_t{kYellow});
    }
  }

  void Finish(int raceTime, int missCount) {
    game.state.raceTime = static_cast<int16_t>(raceTime);
    game.state.missCount = static_cast<int16_t>(missCount);
    ShowGoal(game);
    tk.StepTheRun();
  }

  ScriptedClock clock;
  LoggingToolkit tk;
  Game game;
  Surface lastFrame;
  std::vector<Surface> shown;
  std::vector<int16_t> tickNowAtRefresh;
  std::vector<int16_t> tickDueAtRefresh;
};

TEST_F(GoalTest, WipeRefreshes125TimesAfterThePause) {
  const int16_t due = game.state.tickDue;
  Finish(400, 0);
  ASSERT_EQ(tk.refreshCount, 125);
  // Ten ticks of the schedule: the first picture comes at the first reading
  // more than 1000 ms after the previous tick.
  EXPECT_EQ(tickDueAtRefresh.front(), due + 1000);
  EXPECT_EQ(tickNowAtRefresh.front(), due + 1001);
  EXPECT_EQ(game.state.tickDue, due + 1000);  // the wipe itself never waits
}

// The first step shows the band with its columns, the whole race view; each
// later step only its two new columns, never the map panel.
TEST_F(GoalTest, EachWipeStepRefreshesOnlyWhatItChanged) {
  std::vector<std::vector<Rect>> refreshed;
  tk.onRefresh = [&](const Surface&) { refreshed.push_back(tk.lastRefreshed); };
  Finish(400, 0);
  ASSERT_EQ(refreshed.size(), 125u);
  EXPECT_EQ(refreshed[0], (std::vector<Rect>{{0, 0, 500, 400}}));
  for (int i = 1; i < 125; ++i) {
    const std::vector<Rect> columns = {{4 * i, 0, 1, 400}, {498 - 4 * i, 0, 1, 400}};
    EXPECT_EQ(refreshed[i], columns) << "step " << i;
  }
}

// Keys pressed during the pause or the wipe are handled as they come (no
// frame shows them); the greyed-out items stay inert until the result is
// on the screen.
TEST_F(GoalTest, EventsRunAsTheyComeAndTheGreyedItemsStayInert) {
  tk.onRefresh = [&](const Surface&) {
    if (tk.refreshCount == 2) {
      tk.PostKeyDown(kKeyLeft);
      tk.PostClick(MenuItem::Start);
      tk.PostClick(MenuItem::HighScore);
      tk.PostClick(CourseItem(3));
    }
    if (tk.refreshCount == 3) {
      EXPECT_EQ(game.state.steerDir, -1) << "handled at the next frame";
    }
  };
  Finish(400, 0);
  EXPECT_EQ(tk.refreshCount, 125);
  EXPECT_EQ(tk.displayFrames, 125) << "a display frame for each later step and the result";
  EXPECT_EQ(game.state.steerDir, -1);
  EXPECT_EQ(game.state.courseNo, 0) << "a greyed course item did nothing";
  EXPECT_FALSE(RunInProgress(game)) << "no new run began";
  EXPECT_TRUE(tk.Checked(CourseItem(0)));
}

// The end item during the goal sequence ends the program at once: no step
// of the wipe follows.
TEST_F(GoalTest, EndDuringTheWipeEndsAtOnce) {
  tk.onRefresh = [&](const Surface&) {
    if (tk.refreshCount == 40) tk.PostClick(MenuItem::End);
  };
  Finish(400, 0);
  EXPECT_TRUE(tk.quit);
  EXPECT_EQ(tk.refreshCount, 40);
  EXPECT_EQ(game.state.score, 0) << "no finish";
}

class LateGoalTest : public GoalTest {
 protected:
  LateGoalTest() : GoalTest(29800) {}
};

TEST_F(LateGoalTest, PauseCountsFromThePreviousTickAcrossTheWrap) {
  const int16_t due = game.state.tickDue;  // 29800
  clock.Advance(250);                         // the last frame took a while
  Finish(400, 0);
  EXPECT_EQ(tickDueAtRefresh.front(), (due + 1000) % 30000);
  EXPECT_EQ(tickNowAtRefresh.front(), (due + 1001) % 30000);
}

// After step i the strokes have painted columns 4j and 498 - 4j for j <= i;
// every other column of the race view shows the band over the last frame.
TEST_F(GoalTest, EachWipeStepPaintsTwoColumns) {
  Finish(400, 0);
  ASSERT_EQ(shown.size(), 125u);
  for (int i = 0; i < 125; ++i) {
    const Surface& img = shown[i];
    for (int x = 0; x < 500; ++x) {
      const bool painted = x % 2 == 0 && (x % 4 == 0 ? x / 4 <= i : (498 - x) / 4 <= i);
      for (const int y : {0, 199, 200, 399}) {
        const uint8_t under = y < 200 ? uint8_t{kLightCyan} : lastFrame.At(x, y);
        ASSERT_EQ(img.At(x, y), painted ? uint8_t{kBrightWhite} : under)
            << "step " << i << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(GoalTest, WipeLeavesOddColumnsAndTheMapPanel) {
  Finish(400, 0);
  const Surface& img = shown.back();
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      uint8_t expected = lastFrame.At(x, y);
      if (x < 500 && x % 2 == 0) {
        expected = kBrightWhite;
      } else if (x < 500 && y < 200) {
        expected = kLightCyan;
      }
      ASSERT_EQ(img.At(x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(GoalTest, MenusEnabledInOrderAfterTheWipe) {
  Finish(400, 0);
  // Start, HighScore, the course menu, then the course items with their menu.
  ASSERT_EQ(tk.changes.size(), 3u + kCourseItems);
  const MenuItem order[] = {MenuItem::Start, MenuItem::HighScore, MenuItem::SetC};
  for (std::size_t k = 0; k < tk.changes.size(); ++k) {
    EXPECT_EQ(tk.changes[k].item, k < 3 ? order[k] : CourseItem(static_cast<int>(k - 3)));
    EXPECT_TRUE(tk.changes[k].enabled);
    EXPECT_EQ(tk.changes[k].refreshesBefore, 125);
  }
  for (int slot = 0; slot < kMenuItems; ++slot) {
    EXPECT_TRUE(tk.Enabled(static_cast<MenuItem>(slot)));
  }
}

TEST_F(GoalTest, ResultTextIsDrawnButNotRefreshed) {
  Finish(400, 0);
  EXPECT_EQ(tk.refreshCount, 125);
  EXPECT_NE(game.display.window, shown.back());
}

// Palette indexes that the result text changed in a box, against the wiped
// image under it.
std::vector<bool> TextColours(const Surface& now, const Surface& before, int x1, int y1, int x2,
                              int y2) {
  std::vector<bool> seen(16, false);
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (now.At(x, y) != before.At(x, y)) seen[now.At(x, y)] = true;
    }
  }
  return seen;
}

TEST_F(GoalTest, ResultWordsInTheirColoursAndPlaces) {
  Finish(400, 0);
  const Surface& wiped = shown.back();
  const struct { int x1, y1, x2, y2; uint8_t colour; } words[] = {
      {40, 40, 239, 119, kLightRed},   // "GOAL!"
      {40, 140, 199, 219, kBlue},      // "TIME"
      {40, 240, 239, 319, kBlue},      // "SCORE"
  };
  for (const auto& w : words) {
    const std::vector<bool> seen = TextColours(game.display.window, wiped, w.x1, w.y1, w.x2, w.y2);
    for (int c = 0; c < 16; ++c) EXPECT_EQ(seen[c], c == w.colour) << c << " at " << w.x1 << "," << w.y1;
  }
  // Nothing drawn on the map panel or below the score.
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (x >= 500 || y >= 330) {
        ASSERT_EQ(game.display.window.At(x, y), wiped.At(x, y));
      }
    }
  }
}

// The result over the wiped view against its five texts drawn one by one.
TEST_F(GoalTest, ExactlyTheFiveResultTexts) {
  game.state.hiScore[0] = 100;  // 87 + 20 = 107 is no new high score
  Finish(87, 1);
  Display expected;
  expected.window = shown.back();
  Fonts& f = expected.fonts;
  f.Draw(expected.window, 40, 40, 80, kLightRed, "GOAL!");
  f.Draw(expected.window, 40, 140, 80, kBlue, "TIME");
  f.Draw(expected.window, 40, 240, 80, kBlue, "SCORE");
  f.Draw(expected.window, 300, 140, 80, kBlue, "08'7");
  f.Draw(expected.window, 300, 240, 80, kBlue, "0107");
  EXPECT_EQ(game.display.window, expected.window);
}

struct RecordCase {
  const char* what;
  int courseNo, raceTime, missCount;
  int bestBefore, hiBefore;
  int score, bestAfter, hiAfter;
  bool newBest, newHigh;
};

class GoalRecords : public GoalTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(GoalRecords, OnlyStrictlyBetterOnes) {
  const RecordCase& c = GetParam();
  GameState& s = game.state;
  for (int k = 0; k < kCourses; ++k) {
    s.bestTime[k] = static_cast<int16_t>(k == c.courseNo ? c.bestBefore : 500 + k);
    s.hiScore[k] = static_cast<int16_t>(k == c.courseNo ? c.hiBefore : 600 + k);
  }
  s.courseNo = static_cast<int16_t>(c.courseNo);
  Finish(c.raceTime, c.missCount);
  EXPECT_EQ(s.score, c.score);
  EXPECT_EQ(s.bestTime[c.courseNo], c.bestAfter);
  EXPECT_EQ(s.hiScore[c.courseNo], c.hiAfter);
  for (int k = 0; k < kCourses; ++k) {
    if (k == c.courseNo) continue;
    EXPECT_EQ(s.bestTime[k], 500 + k);
    EXPECT_EQ(s.hiScore[k], 600 + k);
  }
  // Magenta marks a new record, blue an old one; nothing else is drawn there.
  const Surface& wiped = shown.back();
  const std::vector<bool> time = TextColours(game.display.window, wiped, 300, 140, 539, 219);
  const std::vector<bool> score = TextColours(game.display.window, wiped, 300, 240, 539, 319);
  const uint8_t timeColour = c.newBest ? kMagenta : kBlue;
  const uint8_t scoreColour = c.newHigh ? kMagenta : kBlue;
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(time[k], k == timeColour) << "time, colour " << k;
    EXPECT_EQ(score[k], k == scoreColour) << "score, colour " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, GoalRecords,
    ::testing::Values(
        RecordCase{"clean first run", 0, 400, 0, 999, 999, 400, 400, 400, true, true},
        RecordCase{"misses never a best time", 0, 150, 2, 999, 999, 190, 999, 190, false, true},
        RecordCase{"misses and no better score", 1, 900, 5, 999, 999, 1000, 999, 999, false, false},
        RecordCase{"equal time and score", 2, 400, 0, 400, 400, 400, 400, 400, false, false},
        RecordCase{"equal time, better score", 3, 400, 0, 400, 401, 400, 400, 400, false, true},
        RecordCase{"better time, equal score", 4, 399, 0, 400, 399, 399, 399, 399, true, false},
        RecordCase{"clean 999 with start-up records", 5, 999, 0, 999, 999, 999, 999, 999, false,
                   false},
        RecordCase{"faster clean, lower score held", 0, 130, 0, 999, 120, 130, 130, 120, true,
                   false},
        RecordCase{"score sticks at 32767", 1, 32767, 20, 999, 999, 32767, 999, 999, false,
                   false}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST_F(GoalTest, SmallValuesKeepTheirZeros) {
  Finish(5, 4);  // score 85
  EXPECT_EQ(game.state.score, 85);
  EXPECT_EQ(HighScoreRow(game.state, 0).view(), " 1      99'9       085");
}

// Course 1 ridden without touching a key.
TEST(GoalWholeRun, CourseOneWithoutKeys) {
  ScriptedSession session;
  ScriptedToolkit& tk = session.tk;
  Game& game = session.game;
  int refreshes = 0;
  Surface wiped;
  tk.onRefresh = [&](const Surface& image) {
    ++refreshes;
    wiped = image;
  };
  tk.PostClick(MenuItem::Start);
  tk.RunPending();
  const GameState& s = game.state;
  EXPECT_EQ(s.raceTime, 63);
  EXPECT_EQ(s.missCount, 5);
  EXPECT_EQ(s.score, 163);
  EXPECT_EQ(s.bestTime[0], 999);
  EXPECT_EQ(s.hiScore[0], 163);
  EXPECT_EQ(refreshes, 30 + 63 + 125);
  EXPECT_TRUE(tk.Enabled(MenuItem::Start));
  const std::vector<bool> time = TextColours(game.display.window, wiped, 300, 140, 539, 219);
  const std::vector<bool> score = TextColours(game.display.window, wiped, 300, 240, 539, 319);
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(time[k], k == kBlue) << k;
    EXPECT_EQ(score[k], k == kMagenta) << k;
  }
  EXPECT_EQ(HighScoreRow(s, 0).view(), " 1      99'9       163");
}

}  // namespace
}  // namespace slalom
