// The game loads on screens of any resolution Qt reports: the type sizes
// divide by the twips per pixel, which must never be 0. Run on the screens
// of tests/qt/screen_dpi*.json too (3000 dpi; 0 dpi, where Qt reports
// a resolution that is no number at all).
#include <gtest/gtest.h>

#include "state/Numbers.h"
#include "tests/qt/WindowFixture.h"

namespace slalom {
namespace {

TEST(ScreenDpi, TheGameLoadsWithAtLeastOnePixelPerTwip) {
  TestApp();
  ScriptedClock clock;
  QtSession session(clock);
  const int dpi = session.toolkit.DotsPerInchY();
  EXPECT_EQ(session.game.state.twipsY, TwipsPerPixel(dpi));
  EXPECT_GE(session.game.state.twipsX, 1);
  EXPECT_GE(session.game.state.twipsY, 1);
}

}  // namespace
}  // namespace slalom
