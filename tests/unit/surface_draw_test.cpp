#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "display/Surface.h"

namespace slalom {
namespace {

// The circle rule written out pixel by pixel: the disc is every pixel within
// r(r + 1) squared of the centre; a disc pixel with a 4-neighbour outside the
// disc takes the outline colour, the others the fill colour.
Surface ReferenceCircle(Surface s, double cx, double cy, double r, uint8_t outline, uint8_t fill) {
  auto in = [&](int x, int y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * (r + 1); };
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      if (!in(x, y)) continue;
      const bool edge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
      s.Set(x, y, edge ? outline : fill);
    }
  }
  return s;
}

TEST(SurfaceCircle, PaintsTheDiscRuleForAnyCentreAndSmallRadius) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> pos(-8.0, 48.0);
  std::uniform_int_distribution<int> quarter(0, 3);
  for (int n = 0; n < 2000; ++n) {
    // Centres on whole, half and quarter pixels, some hanging over an edge.
    const double cx = std::floor(pos(rng)) + quarter(rng) * 0.25;
    const double cy = std::floor(pos(rng)) + quarter(rng) * 0.25;
    const double r = n % 12;
    Surface s(40, 30);
    s.FillBox(0, 0, 39, 29, kBrightWhite);
    const Surface want = ReferenceCircle(s, cx, cy, r, kBlack, kLightGreen);
    s.SetFillColour(kLightGreen);
    s.Circle(cx, cy, r, kBlack);
    ASSERT_TRUE(s == want) << "centre (" << cx << ", " << cy << ") radius " << r;
  }
}

TEST(SurfaceCircle, LargeRadiusFollowsTheSameRule) {
  Surface s(120, 100);
  const Surface want = ReferenceCircle(s, 60.5, 50, 40, kBlack, kLightBlue);
  s.SetFillColour(kLightBlue);
  s.Circle(60.5, 50, 40, kBlack);
  EXPECT_TRUE(s == want);
}

// A sheet of random image and mask pixels: the one-pass masked blit must
// give what the AND of the mask and then the XOR of the image give.
TEST(SurfaceMaskedBlit, EqualsAndThenXorAlsoWhenClipped) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> colour(0, 15);
  Surface sheet(64, 192);
  for (int y = 0; y < 192; ++y) {
    for (int x = 0; x < 64; ++x) sheet.Set(x, y, static_cast<uint8_t>(colour(rng)));
  }
  const struct { int dx, dy, cellX, cellW; } cases[] = {
      {10, 5, 16, 16}, {-7, 3, 0, 16}, {90, 40, 48, 16}, {20, -30, 0, 64}, {5, 60, 32, 40},
      {200, 0, 0, 16},
  };
  for (const auto& c : cases) {
    Surface dst(100, 120);
    for (int y = 0; y < 120; ++y) {
      for (int x = 0; x < 100; ++x) dst.Set(x, y, static_cast<uint8_t>(colour(rng)));
    }
    Surface want = dst;
    BitBlt(want, c.dx, c.dy, c.cellW, 96, sheet, c.cellX, 96, RasterOp::And);
    BitBlt(want, c.dx, c.dy, c.cellW, 96, sheet, c.cellX, 0, RasterOp::Xor);
    MaskedBlit(dst, c.dx, c.dy, sheet, c.cellX, c.cellW);
    EXPECT_TRUE(dst == want) << "at (" << c.dx << ", " << c.dy << ") cell " << c.cellX;
  }
}

}  // namespace
}  // namespace slalom
