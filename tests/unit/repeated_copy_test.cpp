// A surface copies a part again only where it was drawn over since the last
// copy of that part from unchanged content: whatever is drawn, by whichever
// means, the pixels must be those of a full copy.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "display/Sprites.h"
#include "display/Surface.h"
#include "display/Text.h"

namespace slalom {
namespace {

// The same pixels in a surface that knows no part to be a copy, so its next
// copy is a full one.
Surface Unknowing(const Surface& s) {
  Surface fresh(s.Width(), s.Height());
  if (!s.Pixels().empty()) std::memcpy(fresh.Row(0), s.Row(0), s.Pixels().size());
  return fresh;
}

Surface Patterned(int w, int h, int salt) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) s.Set(x, y, static_cast<uint8_t>((x * 5 + y * 3 + salt) % 16));
  }
  return s;
}

TEST(RepeatedCopy, CopiesAgainWhatWasDrawnOverAndNoticesAChangedSource) {
  Surface back = Patterned(50, 40, 1);
  Surface window(64, 40);
  BitBlt(window, 0, 0, 50, 40, back, 0, 0, RasterOp::Copy);
  window.FillBox(10, 10, 20, 20, kRed);
  window.FillBox(55, 0, 60, 5, kRed);  // outside the copied part: stays
  BitBlt(window, 0, 0, 50, 40, back, 0, 0, RasterOp::Copy);
  EXPECT_EQ(window.At(15, 15), back.At(15, 15));
  EXPECT_EQ(window.At(57, 2), kRed);
  back.FillBox(0, 0, 49, 39, kGreen);  // the source itself changes
  BitBlt(window, 0, 0, 50, 40, back, 0, 0, RasterOp::Copy);
  EXPECT_EQ(window.At(30, 30), kGreen);
  EXPECT_EQ(window.At(57, 2), kRed);
}

// Random drawing of every kind between repeated copies, against the same
// drawing on a surface that copies in full every time.
TEST(RepeatedCopy, EveryKindOfDrawingGivesThePixelsOfAFullCopy) {
  const Fonts fonts;
  const Surface flags = FlagSheet();
  Surface back = Patterned(500, 400, 2);
  const Surface map = Patterned(140, 400, 9);
  Surface window(640, 400), screen(640, 400);
  Surface windowFull = window, screenFull = screen;
  std::mt19937 rng(11);
  const auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const std::string texts[] = {"COURSE 6", "TIME    SPEED     MISS", "12'3    45.7km/h   02", "START", "\xE3\x82\xB6 ! ~"};

  for (int step = 0; step < 4000; ++step) {
    windowFull = Unknowing(windowFull);
    screenFull = Unknowing(screenFull);
    const auto both = [&](auto draw) {
      draw(window);
      draw(windowFull);
    };
    // Every number drawn before the drawing, which is done twice.
    const int x = pick(-60, 660), y = pick(-60, 420);
    const int a = pick(0, 640), b = pick(0, 400), c = pick(-20, 480), d = pick(-20, 380);
    const auto colour = static_cast<uint8_t>(pick(0, 15));
    switch (pick(0, 13)) {
      case 0:
      case 1:
      case 2: both([&](Surface& s) { BitBlt(s, 0, 0, 500, 400, back, 0, 0, RasterOp::Copy); }); break;
      case 3: both([&](Surface& s) { BitBlt(s, 500, 0, 140, 400, map, 0, 0, RasterOp::Copy); }); break;
      case 4:  // a part of the background somewhere else, maybe clipped
        both([&](Surface& s) { BitBlt(s, x, y, a / 2 + 1, b / 2 + 1, back, c, d, RasterOp::Copy); });
        break;
      case 5: both([&](Surface& s) { s.FillBox(x, y, x + a % 80, y + b % 80, colour); }); break;
      case 6:
        both([&](Surface& s) {
          s.SetFillColour(colour);
          s.Circle(x + 0.5 * (a % 2), y, 1 + b % 12, kBlack);
        });
        break;
      case 7: both([&](Surface& s) { MaskedBlit(s, x, y, flags, 16 * (a % 20), 16); }); break;
      case 8: {
        const RasterOp op = b % 2 == 0 ? RasterOp::And : RasterOp::Xor;
        both([&](Surface& s) { BitBlt(s, x, y, 1 + a % 64, 1 + b % 96, flags, c % 300, 0, op); });
        break;
      }
      case 9: {
        const std::string& text = texts[a % 5];
        const int size = b % 2 == 0 ? 40 : 80;
        both([&](Surface& s) { fonts.Draw(s, x, y, size, colour, text); });
        break;
      }
      case 10:
        if (window.Contains(x, y)) both([&](Surface& s) { s.Set(x, y, colour); });
        both([&](Surface& s) { s.Row(b % 400)[a % 640] = colour; });
        break;
      case 11: back.FillBox(x, y, x + a % 40, y + b % 40, colour); break;  // the source changes
      case 12:  // the window as the player's screen: copied whole, or a copy of the surface
        BitBlt(screen, 0, 0, 640, 400, window, 0, 0, RasterOp::Copy);
        BitBlt(screenFull, 0, 0, 640, 400, windowFull, 0, 0, RasterOp::Copy);
        if (a % 4 == 0) window = Surface(window);
        break;
      case 13:
        if (a % 20 == 0) both([](Surface& s) { s.Resize(640, 400); });
        break;
    }
    ASSERT_TRUE(window == windowFull) << "step " << step;
    ASSERT_TRUE(screen == screenFull) << "step " << step;
  }
}

}  // namespace
}  // namespace slalom
