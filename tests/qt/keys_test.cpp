#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <vector>

#include "WindowFixture.h"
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

using FocusTest = WindowTest;

TEST_F(FocusTest, KeysGoToTheGameOnceShown) {
  window.ShowCentred();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_TRUE(window.view().hasFocus());
  // Sent to whatever has the keyboard, as a real key would be.
  QTest::keyPress(static_cast<QWidget*>(nullptr), Qt::Key_Right);
  EXPECT_EQ(game.state.steerDir, 1);
}

TEST_F(FocusTest, LosingTheKeyboardReleasesHeldKeys) {
  window.ShowCentred();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyPress(&window.view(), Qt::Key_Shift);
  QTest::keyPress(&window.view(), Qt::Key_Left);
  ASSERT_EQ(game.state.steerDir, -1);
  window.view().clearFocus();
  EXPECT_EQ(game.state.steerDir, 0);
  EXPECT_EQ(game.state.shiftHeld, 0);
}

TEST_F(FocusTest, AnotherActiveWindowReleasesHeldKeys) {
  window.ShowCentred();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyPress(&window.view(), Qt::Key_Right);
  ASSERT_EQ(game.state.steerDir, 1);
  QWidget other;
  other.resize(100, 100);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_FALSE(window.isActiveWindow());
  EXPECT_EQ(game.state.steerDir, 0);
}

TEST_F(FocusTest, ClosedMenuGivesTheKeyboardBack) {
  window.ShowCentred();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  for (QAction* entry : window.menuBar()->actions()) {
    QMenu* menu = entry->menu();
    window.menuBar()->setActiveAction(entry);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::keyClick(menu, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.view().hasFocus()) << entry->text().toStdString();
    QTest::keyPress(static_cast<QWidget*>(nullptr), Qt::Key_Left);
    EXPECT_EQ(game.state.steerDir, -1) << entry->text().toStdString();
    QTest::keyRelease(static_cast<QWidget*>(nullptr), Qt::Key_Left);
  }
}

}  // namespace
}  // namespace slalom
