#include "shells/qt/RunTimer.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cmath>

#include "game/Game.h"

namespace slalom {

namespace {

// Wayland's compositor tells the window when to draw its next frame (Qt
// delivers the frame callback as an update request); no other platform
// Qt runs on does.
bool DisplayGivesFrames() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// A compositor sends no frame callbacks to a window it does not show
// (minimised, on another workspace): the wipe then goes on at 20 steps a
// second rather than waiting for the window to come back.
constexpr int kUnseenFrameMs = 50;

}  // namespace

RunTimer::RunTimer(Game& game, QWidget& window, std::function<void()> afterRun)
    : game_(game), window_(window), afterRun_(std::move(afterRun)) {
  timer_.setSingleShot(true);
  // Ticks are due to the millisecond; a coarse timer could fire up to 5 %
  // late, and each late tick shortens the next.
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &RunTimer::Step);
}

void RunTimer::Begin() { WaitFor({RunWait::Now}); }

void RunTimer::Step() {
  emit stepDue();
  frameRequested_ = false;
  if (QueueTheRestOfTheWipe()) return;
  const RunSteps& run = game_.run;
  const bool tickWork = run.phase == RunPhase::Countdown || run.phase == RunPhase::Race;
  if (RunInProgress(game_) && tickWork && run.ticksToWait == 0) emit tickBegins();
  const StepTaken step = StepRun(game_);
  if (step.next.wait == RunWait::None) {
    if (!game_.ended && afterRun_) afterRun_();
    return;
  }
  WaitFor(step.next);
}

// Where the window system takes frames ahead (X with Present), the rest of
// the wipe's steps are taken at once and handed over, each for a display
// frame of its own: the screen shows them one a frame as before, without
// the game waking for each. The result follows in the frame after the
// last. The first step after the pause asks the X server which frame the
// screen is at, and the steps until its answer come one a frame as
// elsewhere (the answer takes a frame: two steps here).
bool RunTimer::QueueTheRestOfTheWipe() {
  const RunSteps& run = game_.run;
  if (!paced_ || ahead_ == nullptr || !RunInProgress(game_) || run.phase != RunPhase::Wipe || run.ticksToWait > 0) {
    return false;
  }
  const std::chrono::milliseconds interval(FrameInterval());
  if (!ahead_->FramesAheadReady(interval)) return false;
  ahead_->BeginFramesAhead();
  while (RunInProgress(game_) && game_.run.phase == RunPhase::Wipe) StepRun(game_);
  const int frames = ahead_->SendFramesAhead(interval);
  emit framesQueued(frames);
  if (RunInProgress(game_)) timer_.start(static_cast<int>((frames + 1) * interval.count()));
  return true;
}

void RunTimer::WaitFor(const NextStep& next) {
  switch (next.wait) {
    case RunWait::None: return;
    case RunWait::Now: timer_.start(0); return;
    case RunWait::Tick: timer_.start(static_cast<int>(game_.clock.TimerDelayUntil(next.at))); return;
    case RunWait::DisplayFrame: WaitForDisplayFrame(); return;
  }
}

void RunTimer::WaitForDisplayFrame() {
  if (!paced_) return timer_.start(0);
  emit displayFrameAwaited();
  QWindow* window = window_.windowHandle();
  if (DisplayGivesFrames() && window != nullptr) {
    window->installEventFilter(this);  // once: a second install changes nothing
    frameRequested_ = true;
    window->requestUpdate();
    return timer_.start(kUnseenFrameMs);
  }
  timer_.start(FrameInterval());
}

// The frame callback arrives as the window's update request; Qt goes on to
// paint the window as usual.
bool RunTimer::eventFilter(QObject* target, QEvent* event) {
  if (event->type() == QEvent::UpdateRequest && frameRequested_ && target == window_.windowHandle()) {
    timer_.stop();
    Step();
  }
  return false;
}

int RunTimer::FrameInterval() const {
  const QScreen* screen = window_.screen() != nullptr ? window_.screen() : QGuiApplication::primaryScreen();
  const qreal hz = screen != nullptr ? screen->refreshRate() : 0;
  if (!(hz >= 1 && hz <= 1000)) return 17;  // 60 Hz
  return std::max(1, static_cast<int>(std::lround(1000.0 / hz)));
}

}  // namespace slalom
