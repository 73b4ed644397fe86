/*
 * Renders each scene of Scenes() and compares it with the PNG stored under its name in
 * SLALOM_GOLDEN_DIR. On a mismatch the rendered frame is written as a second PNG into the working
 * directory, and the failure message tells where the differing pixels lie. Compare walks both
 * surfaces by the size of the first, so the test asserts equal width and height before it calls
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "tools/png/PalettePng.h"
#include "tests/golden/Scenes.h"

namespace slalom::golden {

// Failure messages name the scene instead of dumping its bytes.
void PrintTo(const Scene& scene, std::ostream* os) { *os << scene.name; }

using png::ReadPalettePng;
using png::WritePalettePng;

namespace {

// Where two images differ: how many pixels, the first one and the box
// around them all.
struct Difference {
  int pixels = 0;
  int firstX = 0, firstY = 0;
  // The box starts inverted, so that the first differing pixel sets all four edges through min and
  // max. While pixels is 0, neither the box nor firstX and firstY mean anything.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Difference Compare(const Surface& a, const Surface& b) {
  Difference d;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.At(x, y) == b.At(x, y)) continue;
      // The scan runs row by row, so (9, 2) counts as first before (1, 3), although the box then
      // starts at left = 1.
      if (d.pixels++ == 0) d.firstX = x, d.firstY = y;
      d.left = std::min(d.left, x);
      d.right = std::max(d.right, x);
      d.top = std::min(d.top, y);
      d.bottom = std::max(d.bottom, y);
    }
  }
  return d;
}

class GoldenFrame : public ::testing::TestWithParam<Scene> {};

TEST_P(GoldenFrame, MatchesTheStoredImagePixelForPixel) {
  const Scene& scene = GetParam();
  const std::string golden = std::string(SLALOM_GOLDEN_DIR) + "/" + scene.name + ".png";
  const auto expected = ReadPalettePng(golden);
  ASSERT_TRUE(expected) << "cannot read " << golden;
  const Surface actual = Render(scene);
  ASSERT_EQ(actual.Width(), expected->Width());
  ASSERT_EQ(actual.Height(), expected->Height());
  const Difference d = Compare(actual, *expected);
  if (d.pixels == 0) return;
  const std::string written = std::string(scene.name) + ".actual.png";
  WritePalettePng(written, actual);
  ADD_FAILURE() << d.pixels << " pixels differ from " << golden << ", the first at (" << d.firstX
                << ", " << d.firstY << ") is " << int{actual.At(d.firstX, d.firstY)} << " instead of "
                << int{expected->At(d.firstX, d.firstY)} << ", all within (" << d.left << ", " << d.top
                << ")-(" << d.right << ", " << d.bottom << "); this frame is in " << written;
}

INSTANTIATE_TEST_SUITE_P(Runs, GoldenFrame, ::testing::ValuesIn(Scenes().begin(), Scenes().end()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace slalom::golden
