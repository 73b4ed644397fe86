/*
 * Checks the arithmetic helpers for rounding, integer division, remainder, 16-bit limits and
 * twips, and the starting contents of a GameState. The helpers are compared directly with literal
 * results. The table tests take a fresh GameState, set the physics constants before the
 * trigonometric tables, and read the fields back.
 */
#include <gtest/gtest.h>

#include "state/GameState.h"
#include "state/Numbers.h"

namespace slalom {
namespace {

TEST(Numbers, NearestRoundsTiesToEven) {
  // Values beyond the 32-bit range stop at its ends, so 1e12 gives INT32_MAX; NaN gives 0.
  const struct { double in; int32_t out; } cases[] = {
      {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.51, 3},
      {-0.4, 0}, {5.9, 6}, {-4.6, -5}, {1e12, INT32_MAX}, {-1e12, INT32_MIN},
  };
  for (auto c : cases) EXPECT_EQ(Nearest(c.in), c.out) << c.in;
  EXPECT_EQ(Nearest(std::nan("")), 0);
}

TEST(Numbers, IntDivTruncatesTowardZeroAfterRounding) {
  // Truncation gives -50 here, where rounding down would give -51.
  EXPECT_EQ(IntDiv(-101, 2), -50);
  EXPECT_EQ(IntDiv(101, 2), 50);
  EXPECT_EQ(IntDiv(37.5, 15), 2);  // 38 \ 15
  EXPECT_EQ(IntDiv(-7, 3), -2);
  EXPECT_EQ(IntDiv(5, 2), 2);
}

TEST(Numbers, ModTakesTheDividendsSign) {
  EXPECT_EQ(Mod(-7, 3), -1);
  EXPECT_EQ(Mod(7, 3), 1);
  // Adding 72 first keeps a slightly negative number in the range 0 to 71.
  EXPECT_EQ(Mod(-3 + 72, 72), 69);
  EXPECT_EQ(Mod(2.5, 2), 0);  // 2 mod 2
}

TEST(Numbers, Saturate16StopsAtTheEnds) {
  EXPECT_EQ(Saturate16(40000), 32767);
  EXPECT_EQ(Saturate16(-40000), -32768);
  EXPECT_EQ(Saturate16(-123), -123);
}

TEST(Tables, BuiltFromThePiApproximation) {
  GameState s;
  SetPhysicsConstants(s);
  FillTrigTables(s);
  EXPECT_FLOAT_EQ(s.gravity, 3.5f);
  EXPECT_FLOAT_EQ(s.dragCoef, 0.0002f);
  EXPECT_EQ(s.piValue, 3.14159f);
  EXPECT_EQ(s.sinTable[0], 0.0f);
  EXPECT_EQ(s.cosTable[0], 1.0f);
  // Entry 18 is a quarter turn in steps of five degrees. The shortened pi leaves a tiny remainder
  // there instead of zero.
  EXPECT_NEAR(s.cosTable[18], 1.27e-6, 0.05e-6);
  EXPECT_NEAR(s.sinTable[36], 2.5e-6, 0.1e-6);
  EXPECT_NE(s.cosTable[54], 0.0f);
  EXPECT_NEAR(s.sinTable[1], 0.0871557, 1e-6);
  EXPECT_NEAR(s.cosTable[71], 0.9961947, 1e-6);
}

TEST(Numbers, TwipsPerPixelAsTheScreenSaysWithSafeExtremes) {
  struct Case {
    int dpi;
    int16_t twips;
  };
  // Every resolution a real screen reports keeps 1440 / dpi rounded; at
  // 2880 dpi and above at least one twip, and no resolution is 96 dpi.
  const Case cases[] = {{96, 15}, {144, 10}, {120, 12}, {72, 20}, {1, 1440}, {192, 8}, {1919, 1},
                        {2879, 1}, {2880, 1}, {5000, 1}, {1000000, 1}, {0, 15}, {-96, 15}};
  // At 2880 dpi the quotient is exactly 0.5, which rounding to even would turn into 0, so the
  // lower limit of one applies.
  for (const Case& c : cases) EXPECT_EQ(TwipsPerPixel(c.dpi), c.twips) << c.dpi << " dpi";
}

TEST(Tables, RecordsStartAt999) {
  GameState s;
  ResetRecords(s);
  for (int c = 0; c < kCourses; ++c) {
    EXPECT_EQ(s.bestTime[c], 999);
    EXPECT_EQ(s.hiScore[c], 999);
  }
}

}  // namespace
}  // namespace slalom
