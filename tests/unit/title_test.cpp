/*
 * Loads the game on a scripted toolkit and clock and examines the pixels left in its window. The
 * fixture builds a fresh game for each test. InkOf scans the window for one colour and gathers a
 * bounding box and a count, so the tests pin where the type stands and roughly how much ink it
 * has, without fixing the glyph shapes.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/Handlers.h"
#include "shells/scripted/ScriptedClock.h"
#include "shells/scripted/ScriptedToolkit.h"

namespace slalom {
namespace {

struct Ink {
  // The box starts inside out, so the first Add sets all four edges. With no ink it stays so, and
  // the tests rely on their count checks to catch that.
  int x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1, count = 0;
  void Add(int x, int y) {
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
    ++count;
  }
};

class TitleScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    tk.Attach(game);
    Load(game);
  }
  const Surface& window() const { return game.display.window; }
  Ink InkOf(uint8_t colour) const {
    Ink ink;
    for (int y = 0; y < window().Height(); ++y) {
      for (int x = 0; x < window().Width(); ++x) {
        if (window().At(x, y) == colour) ink.Add(x, y);
      }
    }
    return ink;
  }

  // Members are built in this order: the game takes the toolkit and the clock, so both must come
  // before it.
  ScriptedClock clock;
  ScriptedToolkit tk;
  Game game{tk, clock};
};

TEST_F(TitleScreen, IsWhiteWithABlueTitleAndABlackCredit) {
  std::array<int, 16> counts = {};
  for (uint8_t p : window().Pixels()) ++counts[p];
  for (int c = 0; c < 16; ++c) {
    if (c != kBrightWhite && c != kBlue && c != kBlack) {
      EXPECT_EQ(counts[c], 0) << "colour " << c;
    }
  }
  // Nine tenths of 640 by 400 is 230400 pixels.
  EXPECT_GT(counts[kBrightWhite], 640 * 400 * 9 / 10);
}

TEST_F(TitleScreen, TitleStandsInEightyPixelTypeFromFiftyOneTwenty) {
  const Ink title = InkOf(kBlue);
  EXPECT_GT(title.count, 3000);
  EXPECT_GE(title.x0, 50);
  EXPECT_LE(title.x1, 610);
  EXPECT_GE(title.y0, 120);
  EXPECT_LE(title.y1, 200);
  // Seven full-width characters: ink in each 80-column cell from x = 50.
  for (int cell = 0; cell < 7; ++cell) {
    int inCell = 0;
    for (int y = 120; y <= 200; ++y) {
      for (int x = 50 + 80 * cell; x < 130 + 80 * cell; ++x) inCell += window().At(x, y) == kBlue;
    }
    EXPECT_GT(inCell, 100) << "cell " << cell;
  }
}

TEST_F(TitleScreen, CreditStandsInFortyPixelTypeFromOneEightyThreeThirty) {
  const Ink credit = InkOf(kBlack);
  EXPECT_GT(credit.count, 500);
  EXPECT_GE(credit.x0, 180);
  EXPECT_LT(credit.x1, 640);
  EXPECT_GE(credit.y0, 330);
  EXPECT_LE(credit.y1, 370);
}

}  // namespace
}  // namespace slalom
