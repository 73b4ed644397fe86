// What the web page calls in the game: keys with their place and repeats,
// clicks, the keyboard lost and back, the run's steps as the page's waits,
// the description the page builds itself from, and the frame it shows,
// uploaded by changed rectangles only.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "display/Palette.h"
#include "display/Screens.h"
#include "game/MenuBar.h"
#include "game/Run.h"
#include "shells/scripted/ScriptedSession.h"
#include "shells/web/PageEvents.h"
#include "shells/web/ShownFrame.h"

namespace slalom {
namespace {

// PageKey takes the place as a plain integer, so the enum values are cast once here.
constexpr int kWindow = static_cast<int>(PagePlace::Window);
constexpr int kMenu = static_cast<int>(PagePlace::OwnMenu);

// One row of the key tests: the events are played into a new game, then steerDir must equal steer
// (-1 left, 0 straight, 1 right) and shiftHeld must equal shift.
struct KeyCase {
  const char* name;
  std::function<void(Game&)> events;
  int steer;
  int shift;
};

class PageKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PageKeys, SteerAsTheWindowsKeysDo) {
  // A session of its own for each case keeps held keys from leaking into the next one.
  ScriptedSession session;
  GetParam().events(session.game);
  EXPECT_EQ(session.game.state.steerDir, GetParam().steer);
  EXPECT_EQ(session.game.state.shiftHeld, GetParam().shift);
}

INSTANTIATE_TEST_SUITE_P(
    Events, PageKeys,
    ::testing::Values(
        KeyCase{"RightAndShiftDown", [](Game& g) {
                  // After the key code come the pressed flag, the repeat flag and the place.
                  PageKey(g, kKeyShift, true, false, kWindow);
                  PageKey(g, kKeyRight, true, false, kWindow);
                }, 1, 1},
        KeyCase{"ReleaseStopsTheTurn", [](Game& g) {
                  PageKey(g, kKeyLeft, true, false, kWindow);
                  PageKey(g, kKeyLeft, false, false, kWindow);
                }, 0, 0},
        KeyCase{"RepeatedReleaseIsIgnored", [](Game& g) {
                  // A release flagged as a repeat must not end the turn, so steerDir stays at -1.
                  PageKey(g, kKeyLeft, true, false, kWindow);
                  PageKey(g, kKeyLeft, false, true, kWindow);
                }, -1, 0},
        KeyCase{"PressInAMenuDoesNotSteer", [](Game& g) { PageKey(g, kKeyRight, true, false, kMenu); }, 0, 0},
        KeyCase{"ReleaseInAMenuCounts", [](Game& g) {
                  // The press came from the window, so the release has to count even in the menu;
                  // otherwise steerDir would stay at 1 with no key down.
                  PageKey(g, kKeyRight, true, false, kWindow);
                  PageKey(g, kKeyRight, false, false, kMenu);
                }, 0, 0},
        KeyCase{"RepeatBringsTheTurnBack", [](Game& g) {
                  // Losing the keyboard clears the turn although the key may still be down. The
                  // next repeated press shows that it is, and steering resumes without a fresh
                  // press.
                  PageKey(g, kKeyRight, true, false, kWindow);
                  PageKeyboardLost(g);
                  PageKey(g, kKeyRight, true, true, kWindow);
                }, 1, 0},
        KeyCase{"LostReleasesAll", [](Game& g) {
                  PageKey(g, kKeyShift, true, false, kWindow);
                  PageKey(g, kKeyLeft, true, false, kWindow);
                  PageKeyboardLost(g);
                }, 0, 0},
        KeyCase{"BackReadsShift", [](Game& g) {
                  // The Shift state is handed over when the keyboard returns, because a press made
                  // in the meantime sent no key event to the game.
                  PageKeyboardLost(g);
                  PageKeyboardBack(g, true);
                }, 0, 1},
        KeyCase{"OtherKeysAndPlacesDoNothing", [](Game& g) {
                  // Place numbers arrive unchecked as integers, so values such as -1 must leave
                  // the steering at 0.
                  PageKey(g, 38, true, false, kWindow);
                  PageKey(g, kKeyRight, true, false, 2);
                  PageKey(g, kKeyRight, true, false, -1);
                }, 0, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(PageClicks, ReachTheMenuHandlersUnlessGreyedOrUnknown) {
  ScriptedSession session;
  Game& game = session.game;
  // Taken before the click, so that the later comparison measures the refresh this click causes.
  const int refreshes = session.tk.refreshCount;
  // The result tells whether the click began a run, so choosing a course returns false even though
  // it takes effect.
  EXPECT_FALSE(PageClick(game, static_cast<int>(CourseItem(2))));
  EXPECT_EQ(game.state.courseNo, 2);
  EXPECT_TRUE(session.tk.Checked(CourseItem(2)));
  EXPECT_GT(session.tk.refreshCount, refreshes) << "the window shows its image after the handler";
  // Item numbers outside the menu are ignored and return false.
  EXPECT_FALSE(PageClick(game, kMenuItems));
  EXPECT_FALSE(PageClick(game, -1));
  EXPECT_TRUE(PageClick(game, static_cast<int>(MenuItem::Start))) << "a run began";
  // The run has greyed the course items, so this click is dropped and course 2 stays selected.
  EXPECT_FALSE(PageClick(game, static_cast<int>(CourseItem(4))));
  EXPECT_EQ(game.state.courseNo, 2);
  // End still works during a run; it returns false because it begins none.
  EXPECT_FALSE(PageClick(game, static_cast<int>(MenuItem::End)));
  EXPECT_TRUE(game.ended);
}

// A whole run stepped as the page steps it: a clock reading is a timer to
// that reading, a display frame and a task come at once here.
TEST(PageSteps, TakeARunToItsShownResult) {
  ScriptedSession session;
  Game& game = session.game;
  ASSERT_TRUE(PageClick(game, static_cast<int>(MenuItem::Start)));
  int frames = 0;
  int timers = 0;
  // Holds what the last step asked for: a value of zero or more is a clock reading in
  // milliseconds, the others are special markers. Starting with kPageWaitNow makes the first step
  // follow the click at once.
  double next = kPageWaitNow;
  while (next != kPageWaitNone) {
    if (next >= 0) {
      ++timers;
      // The reading must lie strictly ahead of the clock; a step that is already due has to ask
      // for kPageWaitNow instead.
      EXPECT_GT(next, static_cast<double>(session.clock.Milliseconds())) << "a timer never fires for a past reading";
      // Brings the clock to the requested reading before the next step, as the page's timer would.
      session.clock.SleepUntil(static_cast<uint64_t>(next));
    } else if (next == kPageWaitDisplayFrame) {
      ++frames;
    } else {
      // An unknown marker ends the test here instead of being stepped on as if it were valid.
      ASSERT_EQ(next, kPageWaitNow);
    }
    next = PageStep(game);
  }
  EXPECT_FALSE(RunInProgress(game));
  // The first wipe step ends the pause; each later one and the result come
  // in a display frame of their own.
  EXPECT_EQ(frames, kWipeSteps);
  EXPECT_GT(timers, 30);
  // Comparing the toolkit's screen with the window image shows that the last drawing was also
  // refreshed, not just drawn.
  EXPECT_EQ(session.tk.screen().Pixels(), game.display.window.Pixels()) << "the result is shown";
  // Stepping again after the end is allowed and keeps answering that there is nothing to wait for.
  EXPECT_EQ(PageStep(game), kPageWaitNone);
}

TEST(PageModel, DescribesKeysWaitsAndTheMenuBarInOrder) {
  ScriptedSession session;
  const std::string json = PageModelJson(session.game);
  const auto has = [&json](const std::string& part) {
    EXPECT_NE(json.find(part), std::string::npos) << part << " in " << json;
  };
  has("\"ArrowLeft\":" + std::to_string(kKeyLeft));
  has("\"ArrowRight\":" + std::to_string(kKeyRight));
  has("\"Shift\":" + std::to_string(kKeyShift));
  has("\"ownMenu\":" + std::to_string(kMenu));
  has("\"displayFrame\":" + std::to_string(static_cast<int>(kPageWaitDisplayFrame)));
  // The search position moves forward from match to match, so the loops prove the order of menus
  // and items as well as their presence. The assertions stop the test before a failed search could
  // be used as a start.
  size_t at = 0;
  for (const MenuOfBar& menu : kMenuBar) {
    at = json.find("\"caption\":\"" + std::string(TitleCaption(menu)) + "\"", at);
    ASSERT_NE(at, std::string::npos) << TitleCaption(menu);
    for (const MenuItem item : menu.items) {
      // In a new game the first course is the one checked item, and with no run in progress all
      // items are enabled.
      const bool checked = item == CourseItem(0);
      // The text is matched literally, so the order of the fields and the absence of spaces are
      // part of what is tested.
      const std::string expected = "{\"item\":" + std::to_string(static_cast<int>(item)) + ",\"caption\":\"" +
                                   std::string(MenuCaption(item)) + "\",\"checkable\":" +
                                   (IsCheckable(item) ? "true" : "false") + ",\"checked\":" +
                                   (checked ? "true" : "false") + ",\"enabled\":true}";
      at = json.find(expected, at);
      ASSERT_NE(at, std::string::npos) << expected;
    }
  }
}

// --- the frame the page shows ---

struct FrameCase {
  const char* name;
  std::function<void(Surface&)> change;  // drawn into the image after the first refresh
  Rect part;                             // the part the refresh names
  int maxUploaded;                       // pixels the rectangles may cover at most
};

class ShownFrames : public ::testing::TestWithParam<FrameCase> {};

// Writes straight into the rows without clipping, so the rectangle must lie inside the surface.
void Fill(Surface& s, int x, int y, int w, int h, uint8_t colour) {
  for (int row = y; row < y + h; ++row)
    for (int col = x; col < x + w; ++col) s.Row(row)[col] = colour;
}

TEST_P(ShownFrames, UploadChangedPixelsOnly) {
  Surface image(kAreaWidth, kAreaHeight);
  // A pattern of all sixteen colours that changes every 3 columns and 5 rows, so neighbouring
  // blocks differ and misplaced pixels show. At x 7, y 11 the colour is 2 + 2 = 4.
  for (int y = 0; y < kAreaHeight; ++y)
    for (int x = 0; x < kAreaWidth; ++x) image.Row(y)[x] = static_cast<uint8_t>((x / 3 + y / 5) % 16);
  ShownFrame frame(kAreaWidth, kAreaHeight);
  const Rect whole = WholeOf(image);
  // The first refresh brings the frame to a known picture, so the rectangles of the second one
  // describe the change alone.
  frame.Refresh(image, {&whole, 1});
  const Surface before = image;
  GetParam().change(image);
  // Copies the returned rectangles into a vector of their own, to be walked several times below.
  const std::vector<Rect> dirty = [&] {
    const auto rects = frame.Refresh(image, {&GetParam().part, 1});
    return std::vector<Rect>(rects.begin(), rects.end());
  }();
  int uploaded = 0;
  // Overlapping rectangles count twice, so wasteful overlap also uses up the limit.
  for (const Rect& r : dirty) uploaded += r.width * r.height;
  EXPECT_LE(uploaded, GetParam().maxUploaded);
  const auto* rgba = frame.Rgba();
  for (int y = 0; y < kAreaHeight; ++y) {
    for (int x = 0; x < kAreaWidth; ++x) {
      const bool inPart = x >= GetParam().part.x && x < GetParam().part.x + GetParam().part.width &&
                          y >= GetParam().part.y && y < GetParam().part.y + GetParam().part.height;
      // Outside the named part the frame must keep the old picture, even where the image has
      // already changed.
      const uint8_t shows = inPart ? image.At(x, y) : before.At(x, y);
      const uint32_t rgb = kPaletteRgb[shows];
      const uint8_t* px = rgba + (y * kAreaWidth + x) * 4;
      // The frame holds four bytes per pixel in the order red, green, blue, alpha, while the
      // palette entry carries red in its highest used byte.
      ASSERT_EQ(px[0] << 16 | px[1] << 8 | px[2], static_cast<int>(rgb)) << x << "," << y;
      ASSERT_EQ(px[3], 0xFF);
      // Unchanged pixels may lie in a rectangle or not; the area limit above keeps their number
      // down, and this check makes sure no changed pixel is left out.
      if (shows == before.At(x, y)) continue;
      bool covered = false;
      for (const Rect& r : dirty) covered |= x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
      ASSERT_TRUE(covered) << "changed pixel " << x << "," << y << " not uploaded";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ShownFrames,
    ::testing::Values(
        FrameCase{"NothingChanged", [](Surface&) {}, {0, 0, kAreaWidth, kAreaHeight}, 0},
        FrameCase{"OnePixel", [](Surface& s) { s.Row(123)[457] ^= 1; }, {0, 0, kAreaWidth, kAreaHeight}, 8},
        FrameCase{"TwoDistantSpots", [](Surface& s) {
                    // The limit of 1280 pixels leaves some room around both spots, but is far
                    // below the 599 by 379 pixels of one box enclosing them.
                    Fill(s, 10, 10, 20, 12, 15);
                    Fill(s, 600, 380, 9, 9, 0);
                  }, {0, 0, kAreaWidth, kAreaHeight}, 2 * 24 * 16 + 2 * 16 * 16},
        FrameCase{"AColumnOfTheWipe", [](Surface& s) { Fill(s, 250, 0, 1, kAreaHeight, 0); },
                  {250, 0, 1, kAreaHeight}, kAreaHeight},
        FrameCase{"ChangesOutsideThePartWait", [](Surface& s) {
                    // The whole image changes, yet no more than the 2500 pixels of the named part
                    // may be uploaded.
                    Fill(s, 0, 0, kAreaWidth, kAreaHeight, 4);
                  }, {100, 100, 50, 50}, 50 * 50},
        FrameCase{"EverythingChanged", [](Surface& s) { Fill(s, 0, 0, kAreaWidth, kAreaHeight, 7); },
                  {0, 0, kAreaWidth, kAreaHeight}, kAreaWidth * kAreaHeight}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST(ShownFramesApart, TheWipesTwoColumnsStayTwoColumns) {
  Surface image(kAreaWidth, kAreaHeight);
  ShownFrame frame(kAreaWidth, kAreaHeight);
  const Rect whole = WholeOf(image);
  frame.Refresh(image, {&whole, 1});
  Fill(image, 20, 0, 1, kAreaHeight, 9);
  Fill(image, 619, 0, 1, kAreaHeight, 9);
  // Merged into one box, these two columns would cost 600 columns of upload instead of 2. The
  // comparison is exact, in size and in order.
  const Rect columns[] = {{20, 0, 1, kAreaHeight}, {619, 0, 1, kAreaHeight}};
  const auto dirty = frame.Refresh(image, columns);
  EXPECT_EQ(std::vector<Rect>(dirty.begin(), dirty.end()), std::vector<Rect>(std::begin(columns), std::end(columns)));
}

}  // namespace
}  // namespace slalom
