// The scripted toolkit's screen, which the tests of whole runs look at: it
// must show what a real window would, no more and no less.
#include <gtest/gtest.h>

#include "shells/scripted/ScriptedSession.h"

namespace slalom {
namespace {

class ScriptedScreen : public ::testing::Test {
 protected:
  ScriptedScreen() {
    image().FillBox(0, 0, 639, 399, kGreen);
    session.tk.RefreshAll(image());
  }
  Surface& image() { return session.game.display.window; }
  const Surface& screen() const { return session.tk.screen(); }

  ScriptedSession session;
};

TEST_F(ScriptedScreen, RefreshShowsJustItsParts) {
  image().FillBox(0, 0, 639, 399, kRed);
  const Rect parts[] = {{10, 0, 1, 400}, {600, 20, 40, 30}};
  session.tk.Refresh(image(), parts);
  int red = 0;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool inPart = x == 10 || (x >= 600 && y >= 20 && y < 50);
      ASSERT_EQ(screen().At(x, y), inPart ? kRed : kGreen) << x << "," << y;
      red += inPart ? 1 : 0;
    }
  }
  EXPECT_EQ(red, 400 + 40 * 30);
  EXPECT_EQ(session.tk.lastRefreshed, std::vector<Rect>(std::begin(parts), std::end(parts)));
}

// Back in the idle loop after a handler the window repaints from its image,
// refreshed or not.
TEST_F(ScriptedScreen, IdleLoopShowsTheWholeImageAfterEachHandler) {
  bool screenWasOld = false;
  session.tk.Post([&] {
    image().FillBox(0, 0, 639, 399, kBlue);
    screenWasOld = screen().At(320, 200) == kGreen;
  });
  session.tk.RunPending();
  EXPECT_TRUE(screenWasOld);
  EXPECT_TRUE(screen() == image());
}

// Told that no one watches, the toolkit leaves the screen alone and still
// counts and keeps what each refresh showed.
TEST_F(ScriptedScreen, UnwatchedScreenStaysButRefreshesAreStillNoted) {
  session.tk.screenWatched = false;
  const int before = session.tk.refreshCount;
  image().FillBox(0, 0, 639, 399, kRed);
  const Rect parts[] = {{0, 0, 640, 400}};
  session.tk.Refresh(image(), parts);
  session.tk.Post([] {});
  session.tk.RunPending();
  EXPECT_EQ(session.tk.refreshCount, before + 1);
  EXPECT_EQ(session.tk.lastRefreshed, std::vector<Rect>(std::begin(parts), std::end(parts)));
  EXPECT_EQ(screen().At(320, 200), kGreen);
}

}  // namespace
}  // namespace slalom
