// The simulator's CSV row, written without stdio, against printf's own
// formatting of the same fields (%d, and %.9g of each float).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "tools/slalom-sim/TraceRow.h"

namespace slalom::sim {
namespace {

// The fields stand in the order of the format: seven integers, four floats, two integers, the
// speed, two integers. A field moved in one list must move in the other.
std::string ByPrintf(const GameState& s) {
  char line[512];
  std::snprintf(line, sizeof line, "%d,%d,%d,%d,%d,%d,%d,%.9g,%.9g,%.9g,%.9g,%d,%d,%.9g,%d,%d",
                s.raceTime, s.steerDir, s.shiftHeld, s.heading, s.turnStep, s.sideHeading,
                s.glideTicks, static_cast<double>(s.accX), static_cast<double>(s.accY),
                static_cast<double>(s.velX), static_cast<double>(s.velY), s.posX, s.posY,
                static_cast<double>(s.speed), s.nextGate, s.missCount);
  return line;
}

// Copying the bytes keeps the bit pattern, so random bits also reach subnormals, infinities and
// NaNs.
float FloatFromBits(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

TEST(TraceRow, IsPrintfsRowForAnyFieldValues) {
  const float special[] = {0.0f, -0.0f, 1.4f, -2.5e-7f, 1e9f, 123456789.0f, 0.1f,
                           std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                           -std::numeric_limits<float>::min(), std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(), std::nanf("")};
  // The fixed seed gives the same rows on each run, so a failure can be repeated.
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> small(-32768, 32767);
  // The remainder of n by 4 picks the kind: 0 a special value, 1 a moderate number, 2 or 3 raw
  // bits. For n = 8, accX is special[2], 1.4f, accY is moderate, and velX and velY are raw bits.
  const auto anyFloat = [&](int n) {
    if (n % 4 == 0) return special[(n / 4) % std::size(special)];
    if (n % 4 == 1) return std::uniform_real_distribution<float>(-50.0f, 50.0f)(rng);
    return FloatFromBits(static_cast<uint32_t>(rng()));
  };
  for (int n = 0; n < 20000; ++n) {
    GameState s;
    for (int16_t* field : {&s.raceTime, &s.steerDir, &s.shiftHeld, &s.heading, &s.turnStep,
                           &s.sideHeading, &s.glideTicks, &s.posX, &s.posY, &s.nextGate, &s.missCount}) {
      *field = static_cast<int16_t>(small(rng));
    }
    s.accX = anyFloat(n);
    s.accY = anyFloat(n + 1);
    s.velX = anyFloat(n + 2);
    s.velY = anyFloat(n + 3);
    s.speed = anyFloat(n + 5);
    const std::string expected = ByPrintf(s);
    ASSERT_EQ(TraceRow(s), expected);
    char line[kTraceRowRoom];
    // TraceRow gives the row without a line end, WriteTraceLine with one; its return value
    // delimits the string, so the reported extent is tested too.
    ASSERT_EQ(std::string(line, WriteTraceLine(s, line)), expected + "\n");
  }
}

}  // namespace
}  // namespace slalom::sim
