#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <vector>

#include "WindowFixture.h"

namespace slalom {
namespace {

QStringList Captions(const QList<QAction*>& actions) {
  QStringList captions;
  for (const QAction* a : actions) captions << a->text();
  return captions;
}

using MenuTest = WindowTest;

TEST_F(MenuTest, MenuBarAndItemsCarryTheirCaptions) {
  const QList<QAction*> bar = window.menuBar()->actions();
  ASSERT_EQ(Captions(bar), QStringList({QString::fromUtf8("ｹﾞｰﾑ"), QString::fromUtf8("ｺｰｽ")}));
  EXPECT_EQ(Captions(bar[0]->menu()->actions()),
            QStringList({QString::fromUtf8("ｽﾀｰﾄ"), QString::fromUtf8("ﾊｲｽｺｱ"),
                         QString::fromUtf8("終了")}));
  QStringList courses;
  for (int n = 1; n <= 6; ++n) courses << QString::fromUtf8("ｺｰｽ%1").arg(n);
  EXPECT_EQ(Captions(bar[1]->menu()->actions()), courses);
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("ザンバロだ！！"));
}

TEST_F(MenuTest, CourseItemsAreCheckMarksNotRadioButtons) {
  for (int c = 0; c < 6; ++c) {
    const QAction* item = Action(CourseItem(c));
    EXPECT_TRUE(item->isCheckable()) << c;
    const QActionGroup* group = item->actionGroup();
    EXPECT_TRUE(group == nullptr || !group->isExclusive()) << c;
  }
  for (MenuItem item : {MenuItem::Start, MenuItem::HighScore, MenuItem::End}) {
    EXPECT_FALSE(Action(item)->isCheckable());
  }
}

// Qt toggles a checkable item itself when it is clicked; only the game's
// own marks may stay, whatever is clicked in whatever order.
class CourseChecks : public WindowTest,
                     public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(CourseChecks, ExactlyOneMarkOnTheLastChosen) {
  ASSERT_EQ(CheckedCourses(), 1);
  ASSERT_TRUE(Action(CourseItem(0))->isChecked());
  for (int c : GetParam()) {
    Click(CourseItem(c));
    EXPECT_EQ(CheckedCourses(), 1) << "after course " << c;
    EXPECT_TRUE(Action(CourseItem(c))->isChecked()) << c;
    EXPECT_EQ(game.state.courseNo, c);
  }
}

INSTANTIATE_TEST_SUITE_P(Sequences, CourseChecks,
                         ::testing::Values(std::vector<int>{0},  // the one already checked
                                           std::vector<int>{2, 4},
                                           std::vector<int>{3, 3, 3},
                                           std::vector<int>{5, 0, 5, 5, 1},
                                           std::vector<int>{1, 2, 3, 4, 5, 0, 0}),
                         // The courses clicked, as the player numbers them: "Courses_3_5".
                         [](const auto& info) {
                           std::string name = "Courses";
                           for (const int c : info.param) name += "_" + std::to_string(c + 1);
                           return name;
                         });

// The enabled states the user would see: an item on the course menu is out
// of reach when the menu itself is disabled.
struct MenuStates {
  bool start, highScore, setc, courses, end;
};

class MenuRunTest : public WindowTest {
 protected:
  MenuStates Now() {
    MenuStates m{Action(MenuItem::Start)->isEnabled(), Action(MenuItem::HighScore)->isEnabled(),
                 Action(MenuItem::SetC)->isEnabled(), true, Action(MenuItem::End)->isEnabled()};
    for (int c = 0; c < 6; ++c) m.courses = m.courses && Action(CourseItem(c))->isEnabled();
    return m;
  }
  void ExpectAll(const MenuStates& m, bool enabled) {
    EXPECT_EQ(m.start, enabled);
    EXPECT_EQ(m.highScore, enabled);
    EXPECT_EQ(m.setc, enabled);
    EXPECT_EQ(m.courses, enabled);
    EXPECT_TRUE(m.end);
  }
};

TEST_F(MenuRunTest, RunDisablesMenusUntilTheGoal) {
  Click(CourseItem(2));
  std::vector<MenuStates> during;
  int sleeps = 0;
  clock.onSleep = [&] {
    ++sleeps;
    if (game.state.raceTime == 5 && during.empty()) {
      during.push_back(Now());
      // Choices the menus should refuse in the middle of a run.
      Click(CourseItem(4));
      Click(MenuItem::HighScore);
      Click(MenuItem::Start);
    }
  };
  Click(MenuItem::Start);
  // The run's steps come from the event loop, not inside the item's own
  // call; the menus are greyed out at once.
  EXPECT_EQ(sleeps, 0);
  ExpectAll(Now(), false);
  ProcessEventsUntilIdle(game);
  ASSERT_EQ(during.size(), 1u);
  ExpectAll(during[0], false);
  EXPECT_EQ(game.state.courseNo, 2);
  EXPECT_TRUE(Action(CourseItem(2))->isChecked());
  EXPECT_EQ(CheckedCourses(), 1);
  EXPECT_EQ(game.state.nextGate, game.state.gateCount);
  ExpectAll(Now(), true);
  EXPECT_FALSE(game.ended);
}

}  // namespace
}  // namespace slalom
