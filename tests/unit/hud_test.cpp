/*
 * Checks the heads-up text at three levels: the strings of its lines, the choice of banner from
 * countdown and raceTime, and the pixels DrawHud puts on a surface. The first two mostly need just
 * a GameState, but one test plays a whole run in a scripted session and asks for the banner at
 * each refresh. The pixel tests start from a white surface, so any other colour found there is
 * text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "display/Hud.h"
#include "game/Handlers.h"
#include "shells/scripted/ScriptedSession.h"

namespace slalom {
namespace {

GameState StateAt(int countdown, int raceTime) {
  GameState s;
  s.twipsY = 15;
  s.countdown = static_cast<int16_t>(countdown);
  s.raceTime = static_cast<int16_t>(raceTime);
  return s;
}

TEST(HudLines, CourseLabelNamesTheSelectedCourse) {
  const char* labels[] = {"COURSE 1", "COURSE 2", "COURSE 3", "COURSE 4", "COURSE 5", "COURSE 6"};
  for (int c = 0; c < kCourses; ++c) {
    GameState s;
    s.courseNo = static_cast<int16_t>(c);
    EXPECT_EQ(HudCourseLabel(s).view(), labels[c]);
  }
}

TEST(HudLines, HeaderHasItsGaps) { EXPECT_EQ(kHudHeader, "TIME    SPEED     MISS"); }

TEST(HudLines, ValueLineJoinsTimeSpeedAndMisses) {
  const float inf = std::numeric_limits<float>::infinity();
  // Time and speed get at least two digits before the mark or point, and misses at least two in
  // all: 7.5 reads 07.5 and 45.68 rounds to 45.7. Nothing is cut, so a longer value pushes the
  // rest to the right. An infinite speed is held at 999999999.9 and a NaN reads as zero.
  const struct { int raceTime; float speed; int missCount; const char* text; } cases[] = {
      {123, 45.68f, 2, "12'3    45.7km/h   02"},
      {0, 0.0f, 0, "00'0    00.0km/h   00"},           // at the start line
      {1000, 7.5f, 0, "100'0    07.5km/h   00"},       // one column longer
      {5, 123.0f, 12, "00'5    123.0km/h   12"},
      {32767, 1.0e6f, 0, "3276'7    1000000.0km/h   00"},  // a rider gliding off for ever
      {32767, inf, 20, "3276'7    999999999.9km/h   20"},  // infinite: all nines
      {40, std::nanf(""), 1, "04'0    00.0km/h   01"},
  };
  for (const auto& c : cases) {
    GameState s;
    s.raceTime = static_cast<int16_t>(c.raceTime);
    s.speed = c.speed;
    s.missCount = static_cast<int16_t>(c.missCount);
    EXPECT_EQ(HudValueLine(s).view(), c.text);
  }
}

TEST(HudBanner, CountdownDigitThenStart) {
  // The digit is countdown / 10 + 1 in whole numbers: 29 and 20 give 3, 19 gives 2, 9 gives 1. A
  // countdown above 0 wins over raceTime.
  const struct { int countdown; int raceTime; const char* text; } cases[] = {
      {29, 0, " 3"}, {20, 0, " 3"}, {19, 0, " 2"}, {10, 0, " 2"}, {9, 0, " 1"}, {1, 0, " 1"},
      {0, 1, "START"}, {0, 24, "START"},
      {5, 10, " 1"},  // a countdown frame never shows START
      {30, 0, " 4"},  // never drawn, but the rule gives it
  };
  for (const auto& c : cases) {
    const HudBanner b = HudBannerFor(StateAt(c.countdown, c.raceTime));
    ASSERT_TRUE(b.shown) << c.countdown << "/" << c.raceTime;
    EXPECT_EQ(b.text.view(), c.text);
    const bool digit = c.countdown > 0;
    EXPECT_EQ(b.colour, digit ? kBlue : kLightRed);
    // Both banners are centred on x = 250: START takes five columns of 40, 150 to 349, and the
    // digit takes 230 to 269 after its blank column.
    EXPECT_EQ(b.x, digit ? 190 : 150);
    EXPECT_EQ(b.y, 140);
  }
}

TEST(HudBanner, NothingOutsideCountdownAndFirstRaceFrames) {
  // START covers raceTime 1 to 24, so 0 and 25 are the nearest values on either side without a
  // banner.
  for (const int raceTime : {0, 25, 26, 300, 32767, -1}) {
    EXPECT_FALSE(HudBannerFor(StateAt(0, raceTime)).shown) << raceTime;
  }
}

// The banner of every frame of a whole run, as the frames are shown.
TEST(HudBanner, ThroughARun) {
  ScriptedSession session;
  ScriptedToolkit& tk = session.tk;
  Game& game = session.game;
  std::vector<std::string> banners;
  tk.onRefresh = [&](const Surface&) {
    const HudBanner b = HudBannerFor(game.state);
    // The run goes on past raceTime 30, and the wipe at the goal refreshes too; this keeps those
    // later frames out of the list.
    if (game.state.countdown > 0 || game.state.raceTime <= 30) {
      banners.push_back(b.shown ? std::string(b.text.view()) : "-");
    }
  };
  tk.PostClick(MenuItem::Start);
  tk.RunPending();
  std::vector<std::string> expected;
  // The countdown is first shown at 29, so 3 and 2 get ten frames each but 1 only nine, 9 down to
  // 1.
  expected.insert(expected.end(), 10, " 3");
  expected.insert(expected.end(), 10, " 2");
  expected.insert(expected.end(), 9, " 1");
  expected.insert(expected.end(), 1, "-");       // countdown 0, raceTime 0
  expected.insert(expected.end(), 24, "START");  // raceTime 1..24
  expected.insert(expected.end(), 6, "-");       // raceTime 25..30
  // This has to come before resize, which would fill a list that is too short with empty strings.
  ASSERT_GE(banners.size(), expected.size());
  banners.resize(expected.size());
  EXPECT_EQ(banners, expected);
}

// Pixels of the drawn text.
class HudPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    display.window.FillBox(0, 0, 639, 399, kBrightWhite);
  }
  // Palette indexes found in the box (x1, y1)-(x2, y2), both included.
  std::vector<bool> ColoursIn(int x1, int y1, int x2, int y2) const {
    // One entry for each of the 16 palette indexes; the lookup by pixel value checks no bounds, so
    // the surface must hold only values below 16.
    std::vector<bool> seen(16, false);
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) seen[display.window.At(x, y)] = true;
    }
    return seen;
  }
  // White is let through as the background, while the given colour must occur at least once.
  // Called with kBrightWhite, it therefore demands that the box is empty.
  void ExpectOnly(uint8_t colour, int x1, int y1, int x2, int y2) const {
    const std::vector<bool> seen = ColoursIn(x1, y1, x2, y2);
    EXPECT_TRUE(seen[colour]) << "no text of colour " << int(colour);
    for (int c = 0; c < 16; ++c) {
      if (c != colour && c != kBrightWhite) {
        EXPECT_FALSE(seen[c]) << "stray colour " << c;
      }
    }
  }
  Display display;
};

TEST_F(HudPixels, CountdownDigitIsBlueBigType) {
  DrawHud(StateAt(25, 0), display);
  ExpectOnly(kBlue, 190, 140, 639, 399);
  // " 3": the sign position stays blank, the digit fills the next 40 columns.
  ExpectOnly(kBrightWhite, 190, 140, 229, 399);
  ExpectOnly(kBlue, 230, 140, 269, 219);
}

TEST_F(HudPixels, StartIsLightRedBigType) {
  DrawHud(StateAt(0, 12), display);
  ExpectOnly(kLightRed, 150, 140, 349, 219);
  // The box starts at y = 130 because the value line above it reaches down to y = 129 and right to
  // x = 449.
  ExpectOnly(kBrightWhite, 350, 130, 639, 399);
}

TEST_F(HudPixels, SmallLinesInTheirColoursAndNoBanner) {
  GameState s = StateAt(0, 25);
  // Still past the last START frame, so there is no banner, but now the value line shows three
  // different digits, 12'3.
  s.raceTime = 123;
  DrawHud(s, display);
  ExpectOnly(kLightRed, 10, 10, 169, 49);   // "COURSE 1", 8 columns of 20
  ExpectOnly(kMagenta, 10, 50, 449, 89);    // the header, 22 columns
  ExpectOnly(kBlue, 30, 90, 449, 129);      // the value line, 21 columns
  ExpectOnly(kBrightWhite, 0, 135, 639, 399);
}

struct Item {
  int x, y, size;
  uint8_t colour;
  const char* text;
};

// The whole heads-up text against the same items drawn one by one.
TEST_F(HudPixels, ExactlyTheItemsOfTheFrame) {
  // The cases are a countdown frame, the last frame with START and the first one without a banner.
  const struct { int countdown, raceTime; const char* values; std::vector<Item> big; } cases[] = {
      {25, 0, "00'0    45.7km/h   02", {{190, 140, 80, kBlue, " 3"}}},
      {0, 24, "02'4    45.7km/h   02", {{150, 140, 80, kLightRed, "START"}}},
      {0, 25, "02'5    45.7km/h   02", {}},
  };
  for (const auto& c : cases) {
    GameState s = StateAt(c.countdown, c.raceTime);
    s.courseNo = 3;
    s.speed = 45.68f;
    s.missCount = 2;
    std::vector<Item> items = {
        {10, 10, 40, kLightRed, "COURSE 4"},
        {10, 50, 40, kMagenta, "TIME    SPEED     MISS"},
        {30, 90, 40, kBlue, c.values},
    };
    items.insert(items.end(), c.big.begin(), c.big.end());
    Display expected;
    expected.window.FillBox(0, 0, 639, 399, kBrightWhite);
    for (const Item& it : items) {
      expected.fonts.Draw(expected.window, it.x, it.y, it.size, it.colour, it.text);
    }
    // The cases share one display, so without this the START of the second would still stand in
    // the third.
    display.window.FillBox(0, 0, 639, 399, kBrightWhite);
    DrawHud(s, display);
    EXPECT_EQ(display.window, expected.window) << c.countdown << "/" << c.raceTime;
  }
}

}  // namespace
}  // namespace slalom
