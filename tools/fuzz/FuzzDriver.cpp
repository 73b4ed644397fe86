#include "tools/fuzz/FuzzDriver.h"

#include "game/Handlers.h"
#include "game/Game.h"
#include "shells/scripted/ScriptedSession.h"
#include "tools/fuzz/Invariants.h"

namespace slalom::fuzz {

namespace {

enum Kind { kKeyDown, kKeyUp, kRepeat, kStart, kCourse, kHighScore, kSetc, kEnd, kClose, kFocus, kKinds };

// Relative weights of each kind of event, at idle and inside a run. Idle
// play mostly starts runs and picks courses; inside a run it mostly steers,
// and its menu clicks are the disallowed ones. Ending is rare enough that
// most runs reach the goal.
struct Weight {
  int idle;
  int run;
};
constexpr Weight kWeights[kKinds] = {
    {250, 300},  // key down
    {200, 280},  // key up
    {60, 120},   // auto-repeat burst
    {250, 60},   // start
    {150, 80},   // a course item
    {50, 50},    // hscore
    {20, 40},    // setc
    {6, 2},      // end
    {6, 2},      // the close control
    {30, 30},    // keyboard lost to another window
};

// Keys that are not steering keys, odd codes included.
constexpr int kOtherKeys[] = {0, 17, 18, 32, 38, 40, 65, 0xFFFF, -1, kKeyLeft + 65536};

// Lateness of a tick or a pause at idle: the catch-up cases of the clock.
constexpr uint64_t kJumps[] = {350, 1000, 29950, 30050, 31000, 60000, uint64_t{1} << 31};

// The kind whose share of the weights holds `pick`.
int KindAt(bool idle, int pick) {
  for (int kind = 0; kind < kKinds; ++kind) {
    const int w = idle ? kWeights[kind].idle : kWeights[kind].run;
    if (pick < w) return kind;
    pick -= w;
  }
  return kFocus;
}

bool IsCourse(MenuItem item) { return static_cast<int>(item) >= static_cast<int>(MenuItem::Course0); }

}  // namespace

struct FuzzDriver::Session {
  Session(uint64_t startMs, fuzz::Report report)
      : scripted(startMs), checker(game, tk, std::move(report)) {
    checker.Baseline();
  }
  ScriptedSession scripted;
  ScriptedClock& clock = scripted.clock;
  ScriptedToolkit& tk = scripted.tk;
  Game& game = scripted.game;
  InvariantChecker checker;
  GameState before;  // the state right before the event being delivered
  int refreshesBefore = 0;
  Surface windowBefore;  // kept for setc clicks only
  bool clickable = false;
  bool endDelivered = false;
};

FuzzDriver::FuzzDriver(FuzzOptions options) : options_(options), rng_(options.seed) {}
FuzzDriver::~FuzzDriver() = default;

bool FuzzDriver::Run(long count) {
  for (long i = 0; i < count && violations_.empty(); ++i) {
    if (!session_) NewSession();
    ++figures_.iterations;
    IdleStep();
    if (session_->game.ended) EndSession();
  }
  return violations_.empty();
}

void FuzzDriver::NewSession() {
  session_ = std::make_unique<Session>(RandomStartMs(), [this](const std::string& what) { Report(what); });
  session_->clock.readStepMs = 1 + Below(3);
  session_->tk.onPump = [this] { OnPump(); };
  session_->tk.onRefresh = [this](const Surface&) { OnRefresh(); };
  Note("new program at ms", static_cast<long>(session_->clock.now()));
}

void FuzzDriver::EndSession() {
  if (!session_->endDelivered) Report("the program ended without end or close");
  ++figures_.sessions;
  session_.reset();
}

void FuzzDriver::IdleStep() {
  if (Chance(300)) JumpClock(Phase::Idle);
  const uint32_t n = 1 + Below(4);
  for (uint32_t i = 0; i < n; ++i) PostRandomEvent(Phase::Idle);
  session_->tk.RunPending();
}

void FuzzDriver::OnPump() {
  Session& se = *session_;
  se.checker.AtPump();
  ++(se.game.state.countdown > 0 ? figures_.countdownTicks : figures_.raceTicks);
  if (!cutOff_ && se.checker.RaceTicks() >= options_.maxRaceTicks) {
    cutOff_ = true;
    PostEnd(false);
    return;
  }
  if (Chance(30)) JumpClock(Phase::TickStart);
  if (Chance(60)) PostBurst(Phase::TickStart);
}

// Events posted here wait for the next tick's start; inside the goal
// sequence they wait until the run has ended.
void FuzzDriver::OnRefresh() {
  Session& se = *session_;
  se.checker.AtRefresh();
  const Phase phase = !se.checker.InRun()        ? Phase::Idle
                      : se.checker.PastLastGate() ? Phase::PastLastGate
                                                  : Phase::Wait;
  if (Chance(phase == Phase::PastLastGate ? 20 : 50)) PostBurst(phase);
  if (Chance(30)) JumpClock(phase);
}

void FuzzDriver::PostBurst(Phase phase) {
  const uint32_t n = 1 + Below(3);
  if (phase == Phase::PastLastGate) figures_.postedPastLastGate += n;
  for (uint32_t i = 0; i < n; ++i) PostRandomEvent(phase);
}

void FuzzDriver::PostRandomEvent(Phase phase) {
  const bool idle = phase == Phase::Idle;
  int total = 0;
  for (const Weight& w : kWeights) total += idle ? w.idle : w.run;
  switch (KindAt(idle, static_cast<int>(Below(static_cast<uint32_t>(total))))) {
    case kKeyDown: PostKey(true, RandomKey()); break;
    case kKeyUp: PostKey(false, RandomKey()); break;
    case kRepeat: {  // auto-repeat: presses without releases
      const int key = RandomKey();
      for (uint32_t i = 2 + Below(7); i > 0; --i) PostKey(true, key);
      break;
    }
    case kStart: PostStart(); break;
    case kCourse: PostClick(static_cast<int>(CourseItem(static_cast<int>(Below(kCourses))))); break;
    case kHighScore: PostClick(static_cast<int>(MenuItem::HighScore)); break;
    case kSetc: PostClick(static_cast<int>(MenuItem::SetC)); break;
    case kEnd: PostEnd(false); break;
    case kClose: PostEnd(true); break;
    default: PostKeyboardLost(); break;
  }
}

int FuzzDriver::RandomKey() {
  constexpr int steering[] = {kKeyLeft, kKeyRight, kKeyShift};
  if (Chance(800)) return steering[Below(3)];
  return kOtherKeys[Below(std::size(kOtherKeys))];
}

void FuzzDriver::Delivered(int postedAtPump) {
  Session& se = *session_;
  ++figures_.eventsDelivered;
  if (se.checker.InRun()) ++figures_.eventsAtTicks;
  se.checker.BeforeEvent(postedAtPump);
  se.before = se.game.state;
}

void FuzzDriver::PostKey(bool down, int keyCode) {
  ScriptedToolkit& tk = session_->tk;
  const int posted = tk.pumpCount;
  ++figures_.eventsPosted;
  Note(down ? "key down" : "key up", keyCode);
  tk.Post([this, posted] { Delivered(posted); });
  down ? tk.PostKeyDown(keyCode) : tk.PostKeyUp(keyCode);
  tk.Post([this, down, keyCode] { session_->checker.AfterKey(down, keyCode, session_->before); });
}

void FuzzDriver::PostKeyboardLost() {
  ScriptedToolkit& tk = session_->tk;
  const int posted = tk.pumpCount;
  ++figures_.eventsPosted;
  Note("keyboard lost", 0);
  tk.Post([this, posted] { Delivered(posted); });
  tk.PostKeyboardLost();
  tk.Post([this] { session_->checker.AfterKeyboardLost(session_->before); });
}

// The toolkit drops a click on a disabled item; the driver works out on its
// own whether the menu allows it, and the checks afterwards compare.
void FuzzDriver::PostClick(int slot) {
  ScriptedToolkit& tk = session_->tk;
  const auto item = static_cast<MenuItem>(slot);
  const int posted = tk.pumpCount;
  ++figures_.eventsPosted;
  Note("click", slot);
  tk.Post([this, posted, item] {
    Delivered(posted);
    Session& se = *session_;
    se.clickable = se.tk.Enabled(item) && (!IsCourse(item) || se.tk.Enabled(MenuItem::SetC));
    if (!se.clickable) ++figures_.clicksDropped;
    if (item == MenuItem::SetC) {
      se.refreshesBefore = se.tk.refreshCount;
      se.windowBefore = se.game.display.window;
    }
  });
  tk.PostClick(item);
  tk.Post([this, item] {
    Session& se = *session_;
    if (IsCourse(item)) {
      se.checker.AfterCourseClick(static_cast<int>(item) - static_cast<int>(MenuItem::Course0), se.clickable,
                                  se.before);
    } else if (item == MenuItem::SetC) {
      se.checker.AfterSetcClick(se.before, se.refreshesBefore, se.windowBefore);
    } else {
      se.checker.AfterHarmlessClick("hscore", se.before);
    }
  });
}

// Wrapped whole, so that "in a run" runs from the handler's entry to its
// return.
void FuzzDriver::PostStart() {
  ScriptedToolkit& tk = session_->tk;
  const int posted = tk.pumpCount;
  ++figures_.eventsPosted;
  Note("click start", 0);
  tk.Post([this, posted] {
    Delivered(posted);
    Session& se = *session_;
    if (!se.tk.Enabled(MenuItem::Start)) {
      ++figures_.clicksDropped;
      se.checker.AfterEvent("start (dropped)");
      return;
    }
    ++figures_.runsStarted;
    cutOff_ = false;
    se.checker.RunStarted();
    OnStartClick(se.game);
    se.tk.StepTheRun();
    if (se.checker.RunEnded() == InvariantChecker::Outcome::Goal) {
      ++figures_.runsCompleted;
    } else {
      ++figures_.runsQuit;
      if (cutOff_) ++figures_.runsCutOff;
    }
  });
}

// The event after `end` runs only if the program failed to end.
void FuzzDriver::PostEnd(bool close) {
  ScriptedToolkit& tk = session_->tk;
  const int posted = tk.pumpCount;
  ++figures_.eventsPosted;
  Note(close ? "close" : "click end", 0);
  tk.Post([this, posted] {
    Delivered(posted);
    session_->endDelivered = true;
  });
  close ? tk.PostClose() : tk.PostClick(MenuItem::End);
  tk.Post([this] { Report("end: the program did not end"); });
}

void FuzzDriver::JumpClock(Phase phase) {
  const uint32_t r = Below(10);
  uint64_t ms = 0;
  if (phase == Phase::Idle) {
    ms = r < 8 ? Below(5000) : kJumps[Below(std::size(kJumps))];
  } else {
    ms = r < 4 ? 1 + Below(99) : r < 9 ? kJumps[Below(std::size(kJumps))] : Below(100000);
  }
  if (ms >= 350) ++figures_.clockJumps;
  Note("clock jump", static_cast<long>(ms));
  session_->clock.Advance(ms);
}

// Counters anywhere, and near the points where a 32-bit counter turns
// negative or wraps, and near multiples of the clock's 30-second cycle.
uint64_t FuzzDriver::RandomStartMs() {
  switch (Below(5)) {
    case 0: return Below(100000);
    case 1: return (uint64_t{1} << 31) - Below(20000);
    case 2: return (uint64_t{1} << 32) - Below(20000);
    case 3: return 30000 * (uint64_t{1} + Below(1000000)) - Below(300);
    default: return (static_cast<uint64_t>(rng_()) << 16) ^ rng_();
  }
}

void FuzzDriver::Note(const char* what, long arg) {
  const int pump = session_ ? session_->tk.pumpCount : 0;
  trail_[trailNext_++ % trail_.size()] = {figures_.iterations, pump, what, arg};
}

void FuzzDriver::Report(const std::string& what) {
  if (violations_.size() >= options_.maxViolations) return;
  violations_.push_back("seed " + std::to_string(options_.seed) + ", iteration " +
                        std::to_string(figures_.iterations) + ", program " + std::to_string(figures_.sessions + 1) +
                        ": " + what + "\n" + Trail());
}

std::string FuzzDriver::Trail() const {
  std::string out = "  last actions (iteration, pump, action, value):\n";
  const std::size_t n = std::min(trailNext_, trail_.size());
  for (std::size_t i = trailNext_ - n; i < trailNext_; ++i) {
    const Action& a = trail_[i % trail_.size()];
    out += "    " + std::to_string(a.iteration) + " " + std::to_string(a.pump) + " " + a.what + " " +
           std::to_string(a.arg) + "\n";
  }
  return out;
}

}  // namespace slalom::fuzz
