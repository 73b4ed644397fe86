/*
 * Checks CentreOffset against a table of screen and window sizes: the result is half of screen
 * minus outer, negative when the window is the larger.
 */
#include "game/Centring.h"

#include <gtest/gtest.h>

#include <string>

namespace slalom {
namespace {

struct CentreCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  int screen;
  int outer;
  int offset;
};

class CentreOffsetTest : public ::testing::TestWithParam<CentreCase> {};

// Rounding down instead would turn -101 into -51 and -1 into -1, so the rows with odd negative
// room tell the two roundings apart.
TEST_P(CentreOffsetTest, HalvesTheSpareRoomTowardZero) {
  const CentreCase c = GetParam();
  EXPECT_EQ(CentreOffset(c.screen, c.outer), c.offset)
      << c.screen << " screen pixels, " << c.outer << " window pixels";
}

INSTANTIATE_TEST_SUITE_P(Screens, CentreOffsetTest,
                         ::testing::Values(CentreCase{"EvenRoom", 1280, 640, 320},
                                           CentreCase{"OddRoom", 1280, 659, 310},  // 621
                                           CentreCase{"ExactlyFits", 1024, 1024, 0},
                                           CentreCase{"OneSparePixel", 1000, 999, 0},
                                           CentreCase{"TooWideBy101", 1024, 1125, -50},  // -101 toward zero
                                           CentreCase{"LargerThanTheScreen", 600, 700, -50},
                                           CentreCase{"TooWideBy1", 640, 641, 0}),  // -1 toward zero
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace slalom
