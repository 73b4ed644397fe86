// The web page's events: the codes page.js queues, decoded, and each one
// reaching its handler in a loaded game.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "shells/scripted/ScriptedSession.h"
#include "shells/web/PageEvents.h"

namespace slalom {
namespace {

struct DecodeCase {
  const char* name;
  // Kind times 256 plus value: 1 * 256 + 37 = 293 is key 37 going down.
  int code;
  std::optional<PageEvent> expected;
};

class PageEventDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PageEventDecoding, GivesTheEventOrNothing) {
  EXPECT_EQ(DecodePageEvent(GetParam().code), GetParam().expected);
}

// The rejected codes sit just past the accepted ones: click value 10 after 9, kind 0 before 1 and
// kind 5 after 4. A lost focus carries no value, so 4 * 256 + 1 is refused too.
INSTANTIATE_TEST_SUITE_P(
    Codes, PageEventDecoding,
    ::testing::Values(
        DecodeCase{"LeftDown", 1 * 256 + 37, PageEvent{PageEventKind::KeyDown, kKeyLeft}},
        DecodeCase{"ShiftUp", 2 * 256 + 16, PageEvent{PageEventKind::KeyUp, kKeyShift}},
        DecodeCase{"ClickStart", 3 * 256 + 0, PageEvent{PageEventKind::Click, 0}},
        DecodeCase{"ClickCourse6", 3 * 256 + 9, PageEvent{PageEventKind::Click, 9}},
        DecodeCase{"FocusLost", 4 * 256, PageEvent{PageEventKind::FocusLost, 0}},
        DecodeCase{"NoSuchItem", 3 * 256 + 10, std::nullopt},
        DecodeCase{"FocusLostWithValue", 4 * 256 + 1, std::nullopt},
        DecodeCase{"NoKind", 0 * 256 + 37, std::nullopt},
        DecodeCase{"NoSuchKind", 5 * 256, std::nullopt},
        DecodeCase{"EmptyQueue", -1, std::nullopt}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

class PageEventDelivery : public ::testing::Test {
 protected:
  // Hands over a ready-made event, so these tests do not depend on DecodePageEvent.
  void Deliver(PageEventKind kind, int value = 0) { DeliverPageEvent(session.game, {kind, value}); }
  void Click(MenuItem item) { Deliver(PageEventKind::Click, static_cast<int>(item)); }
  ScriptedSession session;
  // Refers into session, which must therefore be declared before it.
  GameState& s = session.game.state;
};

TEST_F(PageEventDelivery, KeysSteerAndLosingTheKeyboardReleasesThem) {
  Deliver(PageEventKind::KeyDown, kKeyRight);
  Deliver(PageEventKind::KeyDown, kKeyShift);
  EXPECT_EQ(s.steerDir, 1);
  EXPECT_EQ(s.shiftHeld, 1);
  Deliver(PageEventKind::KeyUp, kKeyRight);
  EXPECT_EQ(s.steerDir, 0);
  // Shift is still held from above; with Left down as well, the lost focus has both an arrow and
  // Shift to release.
  Deliver(PageEventKind::KeyDown, kKeyLeft);
  Deliver(PageEventKind::FocusLost);
  EXPECT_EQ(s.steerDir, 0);
  EXPECT_EQ(s.shiftHeld, 0);
}

TEST_F(PageEventDelivery, ClicksReachTheMenuHandlersUnlessGreyedOut) {
  Click(CourseItem(2));
  EXPECT_EQ(s.courseNo, 2);
  EXPECT_TRUE(session.tk.Checked(CourseItem(2)));
  // Puts the menus in their in-run state without starting a run. The click on course 4 must then
  // change nothing, so courseNo stays 2, while End still gets through.
  session.game.menus.SetIdle(session.tk, false);
  Click(CourseItem(4));
  EXPECT_EQ(s.courseNo, 2);
  Click(MenuItem::End);
  EXPECT_TRUE(session.game.ended);
}

}  // namespace
}  // namespace slalom
