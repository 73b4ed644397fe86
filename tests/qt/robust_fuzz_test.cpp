// Random real Qt events against the real window on the offscreen platform:
// arrow, Shift and Alt keys from a keyboard that delivers them as the
// window system does (also auto-repeated), every menu item whether enabled
// or not, menus opened and closed, focus moves inside the window, another
// window taking the keyboard, and the close control, at idle and at random
// moments of runs. The rules of RobustWatch must hold after every event
// and at every tick, and nothing may crash. CTest runs it on a 96-dpi
// screen and on a 144-dpi one (SLALOM_TEST_DPI), where twips per pixel are
// 10 instead of 15.
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QTest>
#include <array>
#include <functional>
#include <cstdlib>
#include <random>

#include <QMenu>
#include <QMenuBar>

#include "RobustWatch.h"
#include "TestKeyboard.h"
#include "WindowFixture.h"
#include "shells/qt/GameView.h"
#include "state/Numbers.h"

namespace slalom {
namespace {

constexpr int kIterations = 6;         // fresh windows per seed
constexpr int kIdleSteps = 8;          // events or starts at idle per window
constexpr int kFreeRaceTicks = 120;    // then a pilot steers the rider home
constexpr int kRunLimit = 3000;        // a run this long is stuck

// One program: the window with a scripted clock, and another window that
// can take the keyboard from it.
struct Rig {
  Rig() {
    watch.Baseline();
    WipeAtOnce(window);
    window.ShowCentred();
    other.resize(80, 80);
  }
  // The keyboard's state outlives the window in Qt: nothing stays down.
  ~Rig() { keyboard.ReleaseAll(); }
  ScriptedClock clock;
  QtSession session{clock};
  Game& game = session.game;
  GameWindow& window = session.window;
  QWidget other;
  TestKeyboard keyboard;
  RobustWatch watch{game, window, keyboard};
};

struct Tally {
  int runsFinished = 0;
  int runsClosed = 0;
  int events = 0;
  int disabledTriggers = 0;
  int runsSlidOff = 0;
  int altInRun = 0;
  int menusOpened = 0;
  int ticksChecked = 0;
};

class WindowFuzzer {
 public:
  WindowFuzzer(Rig& rig, std::mt19937& rng, Tally& tally) : rig_(rig), rng_(rng), tally_(tally) {
    for (int slot = 0; slot < kMenuItems; ++slot) {
      QObject::connect(rig_.window.action(static_cast<MenuItem>(slot)), &QAction::triggered,
                       [this, slot] { ++triggered_[slot]; });
    }
    // The goal sequence gives the menus back as its last step.
    QAction* start = rig_.window.action(MenuItem::Start);
    QObject::connect(start, &QAction::changed, [this, start] {
      if (start->isEnabled() && !startEnabled_) AtGoal();
      startEnabled_ = start->isEnabled();
    });
    rig_.clock.onSleep = [this] { DuringRun(); };
  }

  void Play() {
    for (int step = 0; step < kIdleSteps && !rig_.game.ended; ++step) {
      if (Chance(35)) {
        Trigger(MenuItem::Start);
      } else {
        RandomEvent()();
      }
      Drain();
      if (rig_.game.ended) break;
      rig_.watch.AtIdle();
    }
    if (rig_.game.ended && !startEnabled_) ++tally_.runsClosed;
  }

 private:
  bool Chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(rng_) < percent; }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  // Lets the event loop run whatever is queued, including a run that a
  // start has queued.
  void Drain() {
    for (int i = 0; i < 3 && !rig_.game.ended; ++i) QCoreApplication::processEvents();
    while (RunInProgress(rig_.game)) QCoreApplication::processEvents();
    if (!rig_.game.ended) QCoreApplication::processEvents();
  }

  void Post(std::function<void()> event) {
    QMetaObject::invokeMethod(&rig_.window, std::move(event), Qt::QueuedConnection);
  }

  // At every sleep of the frame clock: the rules, then maybe an event that
  // arrives with the next tick's events.
  void DuringRun() {
    rig_.watch.InRun();
    const GameState& s = rig_.game.state;
    if (s.raceTime > kRunLimit) {
      // The drag speeds up a slide to the left without end (a quirk the game
      // keeps): a rider gone off to the edge of the course never reaches the goal.
      const bool slidOff = s.posX == INT16_MIN || s.posX == INT16_MAX || s.posY == INT16_MIN;
      if (!stuck_ && slidOff) ++tally_.runsSlidOff;
      if (!stuck_ && !slidOff) rig_.watch.Fail("a run went on past " + std::to_string(kRunLimit) + " ticks");
      stuck_ = true;
      Post([this] { rig_.window.close(); });
    } else if (s.countdown == 0 && s.raceTime > kFreeRaceTicks) {
      Pilot();
    } else if (Chance(15)) {
      Post(RandomEvent());
    }
  }

  // The run has reached its last gate, with its score kept in the records.
  void AtGoal() {
    ++tally_.runsFinished;
    const GameState& s = rig_.game.state;
    if (s.nextGate != s.gateCount) rig_.watch.Fail("a run returned before its last gate");
    if (s.score != s.raceTime + 20 * s.missCount) rig_.watch.Fail("score is not time + 20 x misses");
    if (s.hiScore[s.courseNo] > s.score) rig_.watch.Fail("the run's score is below the high score");
    if (s.missCount == 0 && s.bestTime[s.courseNo] > s.raceTime) {
      rig_.watch.Fail("a clean run's time is below the best time");
    }
  }

  std::function<void()> RandomEvent() {
    ++tally_.events;
    const int kind = Pick(1000);
    if (kind < 380) return [this, key = RandomKey()] { RealKey(key); };
    if (kind < 500) return [this, key = RandomKey()] { RepeatKey(key); };
    if (kind < 540) return [this] { Alt(); };
    if (kind < 720) return [this, item = AnyItemButEnd()] { Trigger(item); };
    if (kind < 790) return [this, how = Pick(2)] { Focus(how); };
    if (kind < 880) return [this, how = Pick(3)] { Menu(how); };
    if (kind < 997) return [this, away = Chance(50)] { Activate(away); };
    // Rarely: the program ends, by the close control or by the end item.
    if (Chance(50)) return [this] { rig_.window.close(); };
    return [this] { Trigger(MenuItem::End); };
  }

  MenuItem AnyItemButEnd() {
    const MenuItem item = static_cast<MenuItem>(Pick(kMenuItems - 1));
    return item == MenuItem::End ? MenuItem::Course5 : item;
  }

  Qt::Key RandomKey() {
    static constexpr std::array<Qt::Key, 3> kKeys = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Shift};
    return kKeys[Pick(3)];
  }

  // Down if up, up if down.
  void RealKey(Qt::Key key) {
    if (rig_.keyboard.IsDown(key)) {
      rig_.keyboard.Release(key);
    } else {
      rig_.keyboard.Press(key);
    }
  }

  // A held key repeats; one that reaches the game sets what its real press
  // set, again, and its repeated release changes nothing.
  void RepeatKey(Qt::Key key) {
    if (!rig_.keyboard.IsDown(key)) return RealKey(key);
    const bool toGame = TestKeyboard::Target() == rig_.window.windowHandle() &&
                        QApplication::activePopupWidget() == nullptr &&
                        !rig_.window.menuBar()->hasFocus();
    rig_.keyboard.Repeat(key);
    if (!toGame) return;
    const GameState& s = rig_.game.state;
    const bool set = (key == Qt::Key_Left && s.steerDir == -1) || (key == Qt::Key_Right && s.steerDir == 1) ||
                     (key == Qt::Key_Shift && s.shiftHeld == 1);
    if (!set) rig_.watch.Fail("an auto-repeated key did not set what its real press sets");
  }

  // One tap of Alt: in a run it must leave the keyboard where it was.
  void Alt() {
    const bool inRun = !rig_.window.action(MenuItem::Start)->isEnabled();
    const bool viewHadIt = rig_.window.view().hasFocus();
    rig_.keyboard.Tap(Qt::Key_Alt);
    if (!inRun) return;
    ++tally_.altInRun;
    if (viewHadIt && !rig_.window.view().hasFocus()) rig_.watch.Fail("Alt in a run took the keyboard");
  }

  // A disabled item must refuse even an explicit trigger.
  void Trigger(MenuItem item) {
    QAction* action = rig_.window.action(item);
    const int slot = static_cast<int>(item);
    const bool enabled = action->isEnabled();
    const int before = triggered_[slot];
    const int16_t course = rig_.game.state.courseNo;
    action->trigger();
    if (enabled) return;
    ++tally_.disabledTriggers;
    if (triggered_[slot] != before) {
      rig_.watch.Fail("disabled menu item " + std::to_string(slot) + " was triggered");
    }
    if (rig_.game.state.courseNo != course) rig_.watch.Fail("a disabled course item changed the course");
  }

  // Focus moving inside our own window keeps the keys.
  void Focus(int how) {
    GameView& view = rig_.window.view();
    const int16_t steer = rig_.game.state.steerDir, shift = rig_.game.state.shiftHeld;
    if (how == 0) {
      view.clearFocus();
    } else {
      view.setFocus();
    }
    if (rig_.game.state.steerDir != steer || rig_.game.state.shiftHeld != shift) {
      rig_.watch.Fail("focus moving inside the window changed the keys");
    }
  }

  // A menu opened as a click on its title opens it, or the open one closed
  // by Escape or by a click beside it.
  void Menu(int how) {
    QMenuBar& bar = *rig_.window.menuBar();
    if (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      if (how == 0) {
        rig_.keyboard.Tap(Qt::Key_Escape);
      } else {
        QTest::mouseClick(open, Qt::LeftButton, rig_.keyboard.Modifiers(), QPoint(-20, -20));
      }
      return;
    }
    if (QApplication::activeWindow() != &rig_.window) return;
    QAction* title = bar.actions()[Pick(2)];
    if (!title->isEnabled()) return;
    ++tally_.menusOpened;
    bar.setActiveAction(title);
  }

  // Only another window takes the keyboard away, and with it every key.
  void Activate(bool away) {
    QWidget& target = away ? rig_.other : static_cast<QWidget&>(rig_.window);
    target.show();
    target.activateWindow();
    if (away && QApplication::activeWindow() == &rig_.other &&
        (rig_.game.state.steerDir != 0 || rig_.game.state.shiftHeld != 0)) {
      rig_.watch.Fail("another window took the keyboard and a key stayed held");
    }
  }

  // Once a tick: Shift up, and the arrow that turns the board back toward
  // straight down the slope, so that every run reaches its goal.
  void Pilot() {
    const GameState& s = rig_.game.state;
    if (s.raceTime == pilotTick_) return;
    pilotTick_ = s.raceTime;
    Post([this] {
      const GameState& now = rig_.game.state;
      TestKeyboard& keys = rig_.keyboard;
      // Menus closed and the keyboard back first, or the keys go elsewhere.
      if (QWidget* popup = QApplication::activePopupWidget()) popup->hide();
      if (QApplication::activeWindow() != &rig_.window) Activate(false);
      keys.Release(Qt::Key_Shift);
      const int want = now.heading == 0 ? 0 : (now.heading <= 24 ? -1 : 1);
      if (now.steerDir == want) return;
      keys.Release(Qt::Key_Left);
      keys.Release(Qt::Key_Right);
      if (want != 0) keys.Press(want < 0 ? Qt::Key_Left : Qt::Key_Right);
    });
  }

  Rig& rig_;
  std::mt19937& rng_;
  Tally& tally_;
  std::array<int, kMenuItems> triggered_ = {};
  bool startEnabled_ = true;
  bool stuck_ = false;
  int pilotTick_ = -1;
};

// The screen the test was started for (SLALOM_TEST_DPI, 96 when unset) is
// the one the window found, and the twips follow from it.
void ExpectScreenDpi(const GameState& s) {
  const char* asked = std::getenv("SLALOM_TEST_DPI");
  const int dpi = asked != nullptr ? std::atoi(asked) : 96;
  EXPECT_EQ(s.twipsX, Nearest(1440.0 / dpi));
  EXPECT_EQ(s.twipsY, Nearest(1440.0 / dpi));
}

class WindowFuzz : public ::testing::TestWithParam<uint32_t> {};

TEST_P(WindowFuzz, RulesHoldAfterRandomEvents) {
  TestApp();
  std::mt19937 rng(GetParam());
  Tally tally;
  for (int i = 0; i < kIterations; ++i) {
    Rig rig;
    WindowFuzzer(rig, rng, tally).Play();
    for (const std::string& what : rig.watch.breaks()) ADD_FAILURE() << "window " << i << ": " << what;
    tally.ticksChecked += rig.watch.ticksChecked();
    ExpectScreenDpi(rig.game.state);
  }
  // The fuzz must have reached the places it is about.
  EXPECT_GT(tally.runsFinished, 0);
  EXPECT_GT(tally.disabledTriggers, 0);
  EXPECT_GT(tally.altInRun, 0);
  EXPECT_GT(tally.menusOpened, 0);
  EXPECT_GT(tally.ticksChecked, 0);
  RecordProperty("runs_finished", tally.runsFinished);
  RecordProperty("runs_closed", tally.runsClosed);
  RecordProperty("events", tally.events);
  RecordProperty("disabled_triggers", tally.disabledTriggers);
  RecordProperty("runs_slid_off", tally.runsSlidOff);
  RecordProperty("alt_in_run", tally.altInRun);
  RecordProperty("menus_opened", tally.menusOpened);
  RecordProperty("ticks_checked", tally.ticksChecked);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WindowFuzz, ::testing::Values(1u, 2u, 3u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
}  // namespace slalom
