// The real window disturbed in the middle of a race on course 1 with no key
// pressed: a menu opened and closed again, the window minimised and
// restored, maximised, hidden and shown, resized bigger and smaller. The
// race must keep its tick grid and end exactly as an undisturbed one, and
// whenever the window can be seen it must show exactly the game's image.
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <functional>
#include <optional>

#include "WindowFixture.h"
#include "display/Palette.h"
#include "shells/qt/GameView.h"

namespace slalom {
namespace {

// Course 1 run straight: the worked result.
constexpr int kStraightTicks = 63;
constexpr int kStraightMisses = 5;
// Countdown and goal pause, the waits of a run besides the race ticks.
constexpr int kCountdownTicks = 30;
constexpr int kGoalPauseTicks = 10;

using WindowAction = std::function<void(GameWindow&)>;

struct Disturbance {
  const char* name;
  int atTick;  // race tick whose events bring it
  WindowAction apply;
  int undoTick;
  WindowAction undo;
  std::function<bool(GameWindow&)> inEffect;
};

void PrintTo(const Disturbance& d, std::ostream* os) { *os << d.name; }

QMenu* BarMenu(GameWindow& w, int index) { return w.menuBar()->actions()[index]->menu(); }

// What the platform last showed of the drawing area: the window's own
// pixels, not a fresh paint of the view. A window smaller than the area
// shows only its top-left part.
QImage ShownArea(GameWindow& w) {
  const QPoint at = w.view().mapTo(&w, QPoint(0, 0));
  const QImage shot = w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  const QRect area = QRect(at, QSize(640, 400)).intersected(shot.rect());
  return shot.copy(area);
}

int PixelsDiffering(const QImage& shown, const Surface& image) {
  if (shown.width() > 640 || shown.height() > 400 || shown.isNull()) return 640 * 400;
  int wrong = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (shown.pixel(x, y) != (0xFF000000u | kPaletteRgb[image.At(x, y)])) ++wrong;
    }
  }
  return wrong;
}

bool Minimised(GameWindow& w) { return w.isMinimized(); }
bool Maximised(GameWindow& w) { return w.isMaximized(); }
bool Hidden(GameWindow& w) { return !w.isVisible(); }
bool MenuOpen(GameWindow&) { return QApplication::activePopupWidget() != nullptr; }
bool Bigger(GameWindow& w) { return w.width() > 640 + 100; }

void ShowNormal(GameWindow& w) {
  w.showNormal();
  w.activateWindow();
}

bool CanBeSeen(GameWindow& w) { return w.isVisible() && !w.isMinimized(); }

class FaultTest : public WindowTest {
 protected:
  struct Outcome {
    GameState state;
    Surface image{640, 400};
    int waits = 0;
    int framesChecked = 0;
    int framesWrong = 0;
    int ticksDisturbed = 0;
  };

  void SetUp() override {
    WindowTest::SetUp();
    window.ShowCentred();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  void Post(WindowAction action) {
    QMetaObject::invokeMethod(&window, [this, action] { action(window); }, Qt::QueuedConnection);
  }

  // One run of course 1 with `d` applied, the picture compared at the
  // first sleep of every tick.
  Outcome Run(const std::optional<Disturbance>& d) {
    Outcome out;
    // Each run as the first of the program, so the goal screens compare.
    ResetRecords(game.state);
    std::optional<int16_t> firstDue;
    int lastTick = -1;
    clock.onSleep = [&] {
      const GameState& s = game.state;
      if (!firstDue) firstDue = s.tickDue;
      const int tick = s.countdown > 0 ? -s.countdown : s.raceTime;
      if (tick == lastTick) return;
      lastTick = tick;
      if (d && tick == d->atTick) Post(d->apply);
      if (d && tick == d->undoTick) Post(d->undo);
      if (d && d->inEffect(window)) ++out.ticksDisturbed;
      if (CanBeSeen(window)) {
        ++out.framesChecked;
        if (PixelsDiffering(ShownArea(window), game.display.window) != 0) ++out.framesWrong;
      }
    };
    Click(MenuItem::Start);
    ProcessEventsUntilIdle(game);
    clock.onSleep = nullptr;
    out.state = game.state;
    out.image = game.display.window;
    // Every wait moves the schedule on by exactly 100 ms.
    out.waits = firstDue ? ((game.state.tickDue - *firstDue + 30000) % 30000) / 100 : 0;
    return out;
  }
};

// The undisturbed run: the reference for every disturbed one.
TEST_F(FaultTest, StraightRunKeepsItsGridAndPicture) {
  const Outcome out = Run(std::nullopt);
  EXPECT_EQ(out.state.raceTime, kStraightTicks);
  EXPECT_EQ(out.state.missCount, kStraightMisses);
  EXPECT_EQ(out.waits, kCountdownTicks + kStraightTicks + kGoalPauseTicks);
  EXPECT_GT(out.framesChecked, kStraightTicks);
  EXPECT_EQ(out.framesWrong, 0);
}

class DisturbedRun : public FaultTest, public ::testing::WithParamInterface<Disturbance> {};

TEST_P(DisturbedRun, EndsAsTheStraightRunOnScreen) {
  const Outcome plain = Run(std::nullopt);
  const Outcome out = Run(GetParam());
  EXPECT_EQ(out.state.raceTime, kStraightTicks);
  EXPECT_EQ(out.state.missCount, kStraightMisses);
  EXPECT_EQ(out.waits, kCountdownTicks + kStraightTicks + kGoalPauseTicks);
  EXPECT_EQ(out.state.posX, plain.state.posX);
  EXPECT_EQ(out.state.posY, plain.state.posY);
  EXPECT_EQ(out.state.speed, plain.state.speed);
  EXPECT_EQ(out.state.score, plain.state.score);
  EXPECT_EQ(out.image.Pixels(), plain.image.Pixels());
  EXPECT_EQ(out.framesWrong, 0) << "of " << out.framesChecked << " frames checked";
  // Applied at the events of the tick after atTick, undone at those after undoTick.
  EXPECT_EQ(out.ticksDisturbed, GetParam().undoTick - GetParam().atTick);
  RecordProperty("frames_checked", out.framesChecked);
  RecordProperty("ticks_disturbed", out.ticksDisturbed);
  // Back at idle the window shows the goal screen.
  QCoreApplication::processEvents();
  ASSERT_TRUE(CanBeSeen(window));
  EXPECT_EQ(PixelsDiffering(ShownArea(window), game.display.window), 0);
  EXPECT_TRUE(Action(MenuItem::Start)->isEnabled());
  // The frame never gets smaller than the drawing area and the menu bar.
  EXPECT_GE(window.width(), 640);
  EXPECT_GE(window.height(), 400 + window.menuBar()->height());
}

// The course menu is disabled for the whole run: the menu bar does not
// open it, and the race goes on as if nothing had been clicked.
TEST_F(FaultTest, DisabledCourseMenuDoesNotOpenDuringARace) {
  bool opened = false;
  const Disturbance d{"CourseMenu", 5,
                      [](GameWindow& w) { w.menuBar()->setActiveAction(w.menuBar()->actions()[1]); },
                      6, [&opened](GameWindow& w) {
                        opened = BarMenu(w, 1)->isVisible();
                        w.menuBar()->setActiveAction(nullptr);
                      },
                      MenuOpen};
  const Outcome out = Run(d);
  EXPECT_FALSE(opened);
  EXPECT_EQ(out.ticksDisturbed, 0);
  EXPECT_EQ(out.state.raceTime, kStraightTicks);
  EXPECT_EQ(out.state.missCount, kStraightMisses);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DisturbedRun,
    ::testing::Values(
        Disturbance{"GameMenuOpen", 10, [](GameWindow& w) { BarMenu(w, 0)->popup(w.pos()); }, 40,
                    [](GameWindow& w) { BarMenu(w, 0)->hide(); }, MenuOpen},
        Disturbance{"GameMenuFromMenuBar", -12,
                    [](GameWindow& w) { w.menuBar()->setActiveAction(w.menuBar()->actions()[0]); },
                    30, [](GameWindow& w) { QTest::keyClick(BarMenu(w, 0), Qt::Key_Escape); },
                    MenuOpen},
        Disturbance{"Minimised", 5, [](GameWindow& w) { w.showMinimized(); }, 25, ShowNormal,
                    Minimised},
        Disturbance{"Maximised", 5, [](GameWindow& w) { w.showMaximized(); }, 25, ShowNormal,
                    Maximised},
        Disturbance{"Hidden", -20, [](GameWindow& w) { w.hide(); }, 20, [](GameWindow& w) { w.show(); },
                    Hidden},
        Disturbance{"ResizedBigger", 3, [](GameWindow& w) { w.resize(1000, 800); }, 50,
                    [](GameWindow& w) { w.adjustSize(); }, Bigger},
        Disturbance{"GrownThenShrunk", 3, [](GameWindow& w) { w.resize(1000, 800); }, 50,
                    [](GameWindow& w) { w.resize(300, 200); }, Bigger}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace slalom
