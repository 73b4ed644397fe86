/*
 * Checks CentreOffset against a table of sizes: the offset is half of what outer leaves of screen,
 * cut toward zero.
 */
#include "game/Centring.h"

#include <gtest/gtest.h>

namespace slalom {
namespace {

struct CentreCase {
  int screen;
  int outer;
  int offset;
};

class CentreOffsetTest : public ::testing::TestWithParam<CentreCase> {};

TEST_P(CentreOffsetTest, HalvesTheSpareRoomTowardZero) {
  const CentreCase c = GetParam();
  EXPECT_EQ(CentreOffset(c.screen, c.outer), c.offset);
}

// The rows with -101 and -1 tell truncation from rounding down: -50.5 and -0.5 must give -50 and
// 0, where rounding down would give -51 and -1.
INSTANTIATE_TEST_SUITE_P(Screens, CentreOffsetTest,
                         ::testing::Values(CentreCase{1280, 640, 320},   // even room
                                           CentreCase{1280, 659, 310},   // odd room, 621
                                           CentreCase{1024, 1024, 0},    // exactly fits
                                           CentreCase{1000, 999, 0},     // one spare pixel
                                           CentreCase{1024, 1125, -50},  // -101 toward zero
                                           CentreCase{600, 700, -50},    // larger than screen
                                           CentreCase{640, 641, 0}));    // -1 toward zero

}  // namespace
}  // namespace slalom
