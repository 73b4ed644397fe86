// robust-window-race: the real window on the real clock runs course 1 with no
// key, started from its menu after a pause, while something outside (a
// script with xdotool) opens its menus. Every tick start is recorded with
// whether a menu was open; after the goal the window's own pixels are
// compared with the game's image, and the program ends itself.
//
//   robust-window-race [START_DELAY_MS]     (default 1500)
//
// Prints "menubar X Y" (the centre of the game menu's title, in screen
// pixels) as soon as the window is shown, "countdown" when the run starts,
// a line whenever a menu opens or closes, and a summary at the end; exit 0
// when no tick was lost or early, the run ended as a straight run does and
// the window showed exactly the game's image.
#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QCoreApplication>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "display/Palette.h"
#include "game/Handlers.h"
#include "shells/qt/GameWindow.h"
#include "shells/qt/GameView.h"
#include "shells/qt/QtSession.h"
#include "simulation/SteadyClock.h"
#include "tests/robust/TickRecorder.h"

namespace {

using namespace slalom;

constexpr int kCountdownTicks = 30;
constexpr int kStraightTicks = 63;
constexpr int kStraightMisses = 5;

// Notes every tick's start, once its events have run (so that the window
// knows whether it is on the screen), with whether a menu was open.
class TickNotes {
 public:
  TickNotes(robust::TickRecorder& recorder, robust::RecordingClock& clock)
      : recorder_(recorder), clock_(clock) {}
  void AtTick() {
    recorder_.NotePump(clock_.Peek());
    NoteMenu();
    if (onTick) onTick(menuOpen_ || QApplication::activePopupWidget() != nullptr);
  }

  int ticksWithMenuOpen = 0;
  std::function<void(bool)> onTick;

 private:
  void NoteMenu() {
    const bool open = QApplication::activePopupWidget() != nullptr;
    ticksWithMenuOpen += open ? 1 : 0;
    if (open != menuOpen_) {
      std::printf("menu %s at tick %zu\n", open ? "open" : "closed", recorder_.ticks().size() - 1);
      std::fflush(stdout);
    }
    menuOpen_ = open;
  }

  robust::TickRecorder& recorder_;
  robust::RecordingClock& clock_;
  bool menuOpen_ = false;
};

int PixelsDiffering(GameWindow& w, const Surface& image) {
  const QPoint at = w.view().mapTo(&w, QPoint(0, 0));
  const QImage shot = w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  int wrong = 0;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      const QPoint p = at + QPoint(x, y);
      if (!shot.rect().contains(p) || shot.pixel(p) != (0xFF000000u | kPaletteRgb[image.At(x, y)])) {
        ++wrong;
      }
    }
  }
  return wrong;
}

// At the start of every tick, once its events have run, the window must
// show the frame drawn in the tick before, whenever it is on the screen and
// no menu covers it.
class FrameWatch {
 public:
  FrameWatch(GameWindow& window, const Surface& image)
      : window_(window), image_(image), size_(window.size()) {}

  void AtTick(std::size_t tick, bool menuOpen) {
    const bool shown = window_.windowHandle() != nullptr && window_.windowHandle()->isExposed();
    if (shown != shown_ || window_.size() != size_) {
      std::printf("window %s %dx%d at tick %zu\n", shown ? "shown" : "hidden", window_.width(),
                  window_.height(), tick);
      std::fflush(stdout);
      if (!shown) ++hidings;
    }
    shown_ = shown;
    size_ = window_.size();
    const bool menuJustClosed = menuOpenBefore_ && !menuOpen;
    menuOpenBefore_ = menuOpen;
    if (!shown || menuOpen || tick == 0) return;
    ++compared;
    int wrong = PixelsDiffering(window_, image_);
    if (wrong == 0) return;
    // The window may have left the screen between this tick's events and
    // the grab. The server sends the unmap before it answers the grab, so
    // the news is among the window system's events by now.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!window_.windowHandle()->isExposed()) {
      --compared;
      return;
    }
    // Likewise a menu that has just closed: the server told the window to
    // paint again what the menu covered before it answered the grab, and
    // the events just run painted it.
    if (menuJustClosed) wrong = PixelsDiffering(window_, image_);
    if (wrong == 0) return;
    if (++wrongFrames <= 5) std::printf("tick %zu: %d pixels differ\n", tick, wrong);
  }

  int compared = 0;
  int wrongFrames = 0;
  int hidings = 0;

 private:
  GameWindow& window_;
  const Surface& image_;
  bool shown_ = true;
  bool menuOpenBefore_ = false;
  QSize size_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int startDelayMs = argc > 1 ? std::atoi(argv[1]) : 1500;
  robust::TickRecorder recorder;
  robust::RecordingClock clock(recorder);
  TickNotes notes(recorder, clock);
  QtSession session(clock);
  Game& game = session.game;
  GameWindow& window = session.window;
  QObject::connect(&window.runTimer(), &RunTimer::tickBegins, [&notes] { notes.AtTick(); });
  window.ShowCentred();
  QMenuBar* bar = window.menuBar();
  const QPoint title = bar->mapToGlobal(bar->actionGeometry(bar->actions()[0]).center());
  std::printf("menubar %d %d\n", title.x(), title.y());
  std::fflush(stdout);
  FrameWatch frames(window, game.display.window);
  int steer = 0;
  notes.onTick = [&](bool menuOpen) {
    const std::size_t tick = recorder.ticks().size() - 1;
    frames.AtTick(tick, menuOpen);
    if (game.state.steerDir == steer) return;
    steer = game.state.steerDir;
    std::printf("steerDir %d at tick %zu\n", steer, tick);
    std::fflush(stdout);
  };

  int wrongPixels = -1;
  // The goal sequence gives the menus back as its last step; the goal
  // screen is painted once the run has returned to the event loop.
  QAction* start = window.action(MenuItem::Start);
  bool goalSeen = false;
  QObject::connect(start, &QAction::changed, &window, [&] {
    if (goalSeen || !start->isEnabled() || recorder.ticks().empty()) return;
    goalSeen = true;
    QTimer::singleShot(300, &window, [&] {
      wrongPixels = PixelsDiffering(window, game.display.window);
      window.action(MenuItem::End)->trigger();
    });
  });
  QTimer::singleShot(startDelayMs, &window, [&] {
    std::printf("countdown\n");
    std::fflush(stdout);
    recorder.ArmStart();
    start->trigger();
  });
  const int code = QApplication::exec();

  const GameState& s = game.state;
  const int ticks = static_cast<int>(recorder.ticks().size());
  const int early = recorder.EarlyTicks();
  std::printf("ticks %d (race %d), raceTime %d, missCount %d, early %d, ticks with a menu open %d\n",
              ticks, ticks - kCountdownTicks, s.raceTime, s.missCount, early,
              notes.ticksWithMenuOpen);
  recorder.PrintLateness();
  std::printf("frames compared on the screen %d, wrong %d, times hidden %d\n", frames.compared,
              frames.wrongFrames, frames.hidings);
  std::printf("goal screen pixels differing from the game's image: %d\n", wrongPixels);
  const bool ok = code == 0 && early == 0 && ticks - kCountdownTicks == s.raceTime &&
                  s.raceTime == kStraightTicks && s.missCount == kStraightMisses &&
                  frames.wrongFrames == 0 && wrongPixels == 0;
  std::printf("%s\n", ok ? "ok" : "FAILED");
  return ok ? 0 : 1;
}
