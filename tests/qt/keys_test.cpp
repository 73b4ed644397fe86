#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <vector>

#include "TestKeyboard.h"
#include "WindowFixture.h"
#include "shells/scripted/ScriptedSession.h"
#include "shells/qt/GameView.h"

namespace slalom {
namespace {

struct KeyStep {
  bool press;
  Qt::Key key;
  bool autoRepeat;
};

struct KeyCase {
  const char* name;
  std::vector<KeyStep> steps;
  int steerDir;
  int shiftHeld;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyTest : public WindowTest, public ::testing::WithParamInterface<KeyCase> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window.ShowCentred();
  }
  void Send(const KeyStep& step) {
    QKeyEvent event(step.press ? QEvent::KeyPress : QEvent::KeyRelease, step.key, Qt::NoModifier,
                    QString(), step.autoRepeat);
    QCoreApplication::sendEvent(&window.view(), &event);
  }
};

TEST_P(KeyTest, SetsSteeringAndShift) {
  for (const KeyStep& step : GetParam().steps) Send(step);
  EXPECT_EQ(game.state.steerDir, GetParam().steerDir);
  EXPECT_EQ(game.state.shiftHeld, GetParam().shiftHeld);
}

constexpr bool kDown = true;
constexpr bool kUp = false;
constexpr bool kRepeat = true;
constexpr bool kReal = false;

INSTANTIATE_TEST_SUITE_P(
    Sequences, KeyTest,
    ::testing::Values(
        KeyCase{"LeftHeld", {{kDown, Qt::Key_Left, kReal}}, -1, 0},
        KeyCase{"RightHeld", {{kDown, Qt::Key_Right, kReal}}, 1, 0},
        KeyCase{"ShiftHeld", {{kDown, Qt::Key_Shift, kReal}}, 0, 1},
        KeyCase{"LeftReleased", {{kDown, Qt::Key_Left, kReal}, {kUp, Qt::Key_Left, kReal}}, 0, 0},
        KeyCase{"RightOverLeft",
                {{kDown, Qt::Key_Left, kReal}, {kDown, Qt::Key_Right, kReal}}, 1, 0},
        KeyCase{"ReleasingEitherStops",
                {{kDown, Qt::Key_Left, kReal}, {kDown, Qt::Key_Right, kReal},
                 {kUp, Qt::Key_Left, kReal}},
                0, 0},
        KeyCase{"ShiftReleased",
                {{kDown, Qt::Key_Shift, kReal}, {kDown, Qt::Key_Right, kReal},
                 {kUp, Qt::Key_Shift, kReal}},
                1, 0},
        // A held key repeats as release/press pairs; none of them counts.
        KeyCase{"RepeatedLeftStaysHeld",
                {{kDown, Qt::Key_Left, kReal}, {kUp, Qt::Key_Left, kRepeat},
                 {kDown, Qt::Key_Left, kRepeat}, {kUp, Qt::Key_Left, kRepeat}},
                -1, 0},
        KeyCase{"RepeatedShiftStaysHeld",
                {{kDown, Qt::Key_Shift, kReal}, {kUp, Qt::Key_Shift, kRepeat}}, 0, 1},
        // A key still held when the keyboard comes back steers again.
        KeyCase{"RepeatPressOfAStillHeldKeySteersAgain",
                {{kDown, Qt::Key_Right, kRepeat}, {kDown, Qt::Key_Shift, kRepeat}}, 1, 1},
        KeyCase{"RepeatReleaseDoesNotUndoARealPress",
                {{kDown, Qt::Key_Left, kReal}, {kDown, Qt::Key_Right, kReal},
                 {kUp, Qt::Key_Left, kRepeat}},
                1, 0},
        KeyCase{"OtherKeysIgnored",
                {{kDown, Qt::Key_Up, kReal}, {kDown, Qt::Key_Down, kReal},
                 {kDown, Qt::Key_Control, kReal}, {kDown, Qt::Key_Space, kReal}},
                0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Keys from a keyboard, through the window system's way in.
class RealKeysTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window.ShowCentred();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  void TearDown() override { keyboard.ReleaseAll(); }

  void Activate(QWidget& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }
  QMenu* OpenMenu(int title) {
    QAction* entry = window.menuBar()->actions()[title];
    window.menuBar()->setActiveAction(entry);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(entry->menu()));
    return entry->menu();
  }
  // With Escape, or (as Qt's menus take no Escape with Shift held) with a
  // click beside the menu.
  void CloseMenu(QMenu* menu, bool escape = true) {
    if (escape) {
      keyboard.Tap(Qt::Key_Escape);
    } else {
      QTest::mouseClick(menu, Qt::LeftButton, keyboard.Modifiers(), QPoint(-20, -20));
    }
    QTRY_VERIFY(!menu->isVisible());
    // The view takes the keyboard back from the event loop.
    QTRY_VERIFY(window.view().hasFocus());
  }
  int Steer() const { return game.state.steerDir; }
  int Shift() const { return game.state.shiftHeld; }

  TestKeyboard keyboard;
};

using FocusTest = RealKeysTest;

TEST_F(FocusTest, KeysGoToTheGameOnceShown) {
  EXPECT_TRUE(window.view().hasFocus());
  keyboard.Press(Qt::Key_Right);
  EXPECT_EQ(Steer(), 1);
}

// Only another window takes the keyboard away; focus moving inside ours does not.
TEST_F(FocusTest, FocusMovingInsideTheWindowKeepsHeldKeys) {
  keyboard.Press(Qt::Key_Shift);
  keyboard.Press(Qt::Key_Left);
  window.view().clearFocus();
  EXPECT_EQ(Steer(), -1);
  EXPECT_EQ(Shift(), 1);
  // With no widget focused the window itself gets the keys.
  keyboard.Release(Qt::Key_Left);
  EXPECT_EQ(Steer(), 0);
  keyboard.Release(Qt::Key_Shift);
  EXPECT_EQ(Shift(), 0);
}

TEST_F(FocusTest, AnotherActiveWindowReleasesHeldKeys) {
  keyboard.Press(Qt::Key_Shift);
  keyboard.Press(Qt::Key_Right);
  ASSERT_EQ(Steer(), 1);
  QWidget other;
  other.resize(100, 100);
  Activate(other);
  EXPECT_FALSE(window.isActiveWindow());
  EXPECT_EQ(Steer(), 0);
  EXPECT_EQ(Shift(), 0);
}

// Shift does not repeat: when the keyboard comes back, whether it is down
// is taken from the keyboard itself. An arrow steers again on its next
// repeated press.
TEST_F(FocusTest, ComingBackTakesShiftFromTheKeyboard) {
  for (const bool shiftStaysDown : {true, false}) {
    SCOPED_TRACE(shiftStaysDown ? "Shift kept down" : "Shift let go away");
    keyboard.Press(Qt::Key_Shift);
    keyboard.Press(Qt::Key_Right);
    QWidget other;
    other.resize(100, 100);
    Activate(other);
    if (!shiftStaysDown) keyboard.Release(Qt::Key_Shift);
    Activate(window);
    EXPECT_EQ(Shift(), shiftStaysDown ? 1 : 0);
    EXPECT_EQ(Steer(), 0);
    keyboard.Repeat(Qt::Key_Right);
    EXPECT_EQ(Steer(), 1);
    keyboard.ReleaseAll();
  }
}

using MenuKeysTest = RealKeysTest;

// A menu of our own window is not a loss of the keyboard.
TEST_F(MenuKeysTest, KeysHeldWhileAMenuIsOpenStayHeld) {
  for (int title : {0, 1}) {
    keyboard.Press(Qt::Key_Shift);
    keyboard.Press(Qt::Key_Right);
    QMenu* menu = OpenMenu(title);
    EXPECT_EQ(Steer(), 1) << title;
    EXPECT_EQ(Shift(), 1) << title;
    CloseMenu(menu, false);
    EXPECT_EQ(Steer(), 1) << title;
    EXPECT_EQ(Shift(), 1) << title;
    keyboard.ReleaseAll();
  }
}

TEST_F(MenuKeysTest, KeysReleasedInAMenuAreReleased) {
  keyboard.Press(Qt::Key_Shift);
  keyboard.Press(Qt::Key_Left);
  QMenu* menu = OpenMenu(1);
  keyboard.Release(Qt::Key_Left);
  keyboard.Release(Qt::Key_Shift);
  EXPECT_EQ(Steer(), 0);
  EXPECT_EQ(Shift(), 0);
  CloseMenu(menu);
  EXPECT_EQ(Shift(), 0);
}

// Escape leaves the keyboard with the menu bar, where the arrows would
// move between menus; the view takes it back.
TEST_F(MenuKeysTest, ClosedMenuGivesTheKeyboardBack) {
  for (int title : {0, 1}) {
    CloseMenu(OpenMenu(title));
    keyboard.Press(Qt::Key_Left);
    EXPECT_EQ(Steer(), -1) << title;
    keyboard.Release(Qt::Key_Left);
  }
}

// The arrows move through an open menu; Shift pressed there counts once
// the menu has closed.
TEST_F(MenuKeysTest, KeysPressedInAMenuAreTheMenus) {
  QMenu* menu = OpenMenu(1);
  keyboard.Press(Qt::Key_Shift);
  keyboard.Press(Qt::Key_Right);
  EXPECT_EQ(Steer(), 0);
  keyboard.Release(Qt::Key_Right);
  menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  CloseMenu(menu, false);
  EXPECT_EQ(Steer(), 0);
  EXPECT_EQ(Shift(), 1);
}

// The frame drawn for a course chosen with an arrow held shows the turn, as
// the game's own handler draws it with that key down.
TEST_F(MenuKeysTest, CourseChosenWithAnArrowHeldShowsTheTurn) {
  keyboard.Press(Qt::Key_Right);
  QMenu* menu = OpenMenu(1);
  QAction* course3 = Action(CourseItem(2));
  QTest::mouseClick(menu, Qt::LeftButton, keyboard.Modifiers(), menu->actionGeometry(course3).center());
  QTRY_VERIFY(!menu->isVisible());
  ASSERT_EQ(game.state.courseNo, 2);
  ScriptedSession turned, upright;
  for (ScriptedSession* session : {&turned, &upright}) {
    session->game.state.steerDir = session == &turned ? 1 : 0;
    OnCourseClick(session->game, 2);
  }
  ASSERT_FALSE(turned.game.display.window == upright.game.display.window);
  EXPECT_TRUE(game.display.window == turned.game.display.window);
}

class AltTest : public RealKeysTest {
 protected:
  QImage MenuBarPicture() { return window.menuBar()->grab().toImage(); }
  QMenuBar& bar() { return *window.menuBar(); }
  void Queue(std::function<void()> keys) {
    QMetaObject::invokeMethod(&window, std::move(keys), Qt::QueuedConnection);
  }
};

// At idle Alt gives the menu bar the keyboard, and then it shows.
TEST_F(AltTest, AtIdleAltHighlightsATitle) {
  const QImage before = MenuBarPicture();
  keyboard.Tap(Qt::Key_Alt);
  EXPECT_TRUE(bar().hasFocus());
  ASSERT_NE(bar().activeAction(), nullptr);
  EXPECT_NE(MenuBarPicture(), before);
  keyboard.Tap(Qt::Key_Escape);
  EXPECT_TRUE(window.view().hasFocus());
  EXPECT_EQ(MenuBarPicture(), before);
}

// From the first countdown frame to the goal no key takes the keyboard:
// neither Alt (looked at right after each tap) nor anything after it.
TEST_F(AltTest, InARunAltLeavesTheKeyboardWithTheGame) {
  struct Seen {
    int sleeps = 0;
    int lastCountdown = -1;
    int taps = 0;
    bool keyboardMoved = false;
    int steerInRace = -9;
  } seen;
  auto tapAlt = [&] {
    keyboard.Tap(Qt::Key_Alt);
    ++seen.taps;
    seen.keyboardMoved |= !window.view().hasFocus() || bar().hasFocus() || bar().activeAction() != nullptr;
  };
  clock.onSleep = [&] {
    const GameState& s = game.state;
    ++seen.sleeps;
    // Keys struck during a wait arrive with the next tick's events; a
    // tick may sleep more than once.
    const bool newTick = s.countdown != seen.lastCountdown;
    seen.lastCountdown = s.countdown;
    if (newTick && (s.countdown == 25 || s.countdown == 20)) Queue(tapAlt);
    if (newTick && s.countdown == 24) Queue([&] { keyboard.Press(Qt::Key_Right); });
    if (s.countdown < 25) seen.keyboardMoved |= !window.view().hasFocus() || bar().hasFocus();
    if (s.countdown == 0 && s.raceTime == 1) seen.steerInRace = s.steerDir;
  };
  Click(MenuItem::Start);
  QTRY_VERIFY(seen.sleeps > 0 && Action(MenuItem::Start)->isEnabled());
  EXPECT_EQ(seen.taps, 2);
  EXPECT_FALSE(seen.keyboardMoved);
  EXPECT_EQ(seen.steerInRace, 1);
}

}  // namespace
}  // namespace slalom
