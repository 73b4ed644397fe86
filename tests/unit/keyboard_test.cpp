// The keyboard rules every shell shares: auto-repeat, keys in our own
// menus, and the keyboard leaving and coming back.
#include <gtest/gtest.h>

#include <vector>

#include "game/Keyboard.h"
#include "shells/scripted/ScriptedSession.h"

namespace slalom {
namespace {

// One step of a case: a key event, or the keyboard going or coming back
// (with Shift down or not on the real keyboard).
struct Step {
  // Key steps use only key, Back steps only shiftDown, and Lost uses neither.
  enum Kind { Key, Lost, Back } kind;
  KeyEvent key{};
  bool shiftDown = false;
};

// The inner braces fill KeyEvent in the order code, pressed, repeated, place. A repeated release
// is one that auto-repeat reports while the key is still held.
Step Down(int code, KeyPlace place = KeyPlace::Window) { return {Step::Key, {code, true, false, place}}; }
Step Up(int code, KeyPlace place = KeyPlace::Window) { return {Step::Key, {code, false, false, place}}; }
Step RepeatDown(int code) { return {Step::Key, {code, true, true, KeyPlace::Window}}; }
Step RepeatUp(int code, KeyPlace place = KeyPlace::Window) { return {Step::Key, {code, false, true, place}}; }
Step Lost() { return {Step::Lost}; }
Step Back(bool shiftDown) { return {Step::Back, {}, shiftDown}; }

struct KeyboardCase {
  const char* name;
  std::vector<Step> steps;
  // Expected after the last step: steerDir is -1 for left, 1 for right and 0 for straight on;
  // shiftHeld is 1 while Shift counts as down.
  int steerDir;
  int shiftHeld;
};

// GoogleTest finds this by the argument's namespace, so it must stay in the same one as
// KeyboardCase.
void PrintTo(const KeyboardCase& c, std::ostream* os) { *os << c.name; }

class KeyboardRules : public ::testing::TestWithParam<KeyboardCase> {
 protected:
  // Each case gets its own session, so no key is held over from the case before.
  ScriptedSession session;
};

TEST_P(KeyboardRules, AfterSteps) {
  Game& game = session.game;
  for (const Step& step : GetParam().steps) {
    switch (step.kind) {
      case Step::Key: OnKey(game, step.key); break;
      case Step::Lost: OnKeyboardLost(game); break;
      case Step::Back: OnKeyboardBack(game, step.shiftDown); break;
    }
  }
  EXPECT_EQ(game.state.steerDir, GetParam().steerDir);
  EXPECT_EQ(game.state.shiftHeld, GetParam().shiftHeld);
}

constexpr KeyPlace kMenu = KeyPlace::OwnMenu;

// Losing the keyboard clears both the arrow and Shift; getting it back sets Shift from the real
// keyboard and leaves the arrow as it is. So for Down, Lost, Back, RepeatDown of the left key,
// steerDir goes -1, 0, 0, -1: a repeated press steers like a first one. In a menu only true
// releases count, since a press there belongs to the menu and a repeated release does not mean the
// key is up.
INSTANTIATE_TEST_SUITE_P(
    Rules, KeyboardRules,
    ::testing::Values(
        KeyboardCase{"PressesSteer", {Down(kKeyShift), Down(kKeyLeft)}, -1, 1},
        KeyboardCase{"RepeatedReleasesKeepTheKeyDown",
                     {Down(kKeyRight), RepeatUp(kKeyRight), RepeatDown(kKeyRight), RepeatUp(kKeyRight),
                      Down(kKeyShift), RepeatUp(kKeyShift)},
                     1, 1},
        KeyboardCase{"RepeatedPressSteersAgainOnceTheKeyboardIsBack",
                     {Down(kKeyLeft), Lost(), Back(false), RepeatDown(kKeyLeft)}, -1, 0},
        KeyboardCase{"LostReleasesEverything", {Down(kKeyShift), Down(kKeyRight), Lost()}, 0, 0},
        KeyboardCase{"BackTakesShiftFromTheKeyboard", {Lost(), Back(true)}, 0, 1},
        KeyboardCase{"BackWithShiftUpForgetsAShiftPressedBefore", {Down(kKeyShift), Back(false)}, 0, 0},
        KeyboardCase{"BackLeavesTheArrowAlone", {Down(kKeyRight), Back(false)}, 1, 0},
        KeyboardCase{"ReleasesInAMenuCount",
                     {Down(kKeyShift), Down(kKeyLeft), Up(kKeyLeft, kMenu), Up(kKeyShift, kMenu)}, 0, 0},
        KeyboardCase{"RepeatedReleasesInAMenuDoNot",
                     {Down(kKeyLeft), RepeatUp(kKeyLeft, kMenu)}, -1, 0},
        KeyboardCase{"PressesInAMenuMoveTheMenuOnly",
                     {Down(kKeyLeft, kMenu), Down(kKeyRight, kMenu), Down(kKeyShift, kMenu)}, 0, 0},
        KeyboardCase{"AHeldKeyStaysHeldWhileAMenuIsOpen",
                     {Down(kKeyShift), Down(kKeyRight), Down(kKeyRight, kMenu)}, 1, 1},
        KeyboardCase{"OtherKeysDoNothing", {Down(65), Up(38), Down(0)}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The keyboard may go to the menu bar only while no run is on.
TEST(KeyboardLeaving, NeverFromTheFirstCountdownFrameToTheGoalScreen) {
  ScriptedSession session;
  Game& game = session.game;
  EXPECT_TRUE(KeysMayLeaveTheGame(game));
  int sleeps = 0, allowed = 0;
  // The run waits by sleeping on the scripted clock, so this hook samples the rule again and again
  // while the run is on.
  session.clock.onSleep = [&] {
    ++sleeps;
    allowed += KeysMayLeaveTheGame(game) ? 1 : 0;
  };
  // The click is only queued here; the whole run, up to the goal screen, takes place inside
  // RunPending.
  session.tk.PostClick(MenuItem::Start);
  session.tk.RunPending();
  // Guards the next check, which would also hold if the hook had never been called.
  EXPECT_GT(sleeps, 30 + 10);  // the countdown, the race and the pause at the goal
  EXPECT_EQ(allowed, 0);
  EXPECT_TRUE(KeysMayLeaveTheGame(game));
}

}  // namespace
}  // namespace slalom
