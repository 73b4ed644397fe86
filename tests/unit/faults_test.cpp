#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "display/Hud.h"
#include "game/Handlers.h"
#include "shells/scripted/ScriptedClock.h"
#include "shells/scripted/ScriptedToolkit.h"
#include "tools/fuzz/Invariants.h"
#include "tools/slalom-sim/TraceRow.h"

namespace slalom {
namespace {

// Keys held during a race tick (1-based).
using Held = HeldKeys;
using Script = std::function<Held(int tick)>;

// Course 1, Right with Shift for three ticks, then gliding at heading 9:
// 89 race ticks with gates passed and missed.
Held RightShiftThree(int tick) { return tick <= 3 ? Held{false, true, true} : Held{}; }
constexpr int kScriptRaceTicks = 89;
constexpr int kCountdown = 30;

struct Options {
  uint64_t startMs = 0;
  Script keys = RightShiftThree;
  long quitAfterRaceTicks = 0;  // 0: run to the goal
  int lateAtPump = 0;           // the tick whose work takes lateMs (1-based)
  uint64_t lateMs = 0;
  std::function<void(const GameState&)> onFrame = nullptr;  // every race frame
};

// One program, one run of `start`, watched with the fuzz checker at every
// tick start and refresh.
struct Played {
  uint64_t startReading = 0;     // the counter when start was clicked
  std::vector<uint64_t> pumpAt;  // every tick's start, countdown first
  std::vector<std::string> rows;  // every race frame
  uint64_t wipeAt = 0;           // the first refresh of the goal wipe
  int refreshes = 0;
  bool quit = false;
  GameState end;
  std::vector<std::string> broken;
};

class Player {
 public:
  explicit Player(const Options& o)
      : o_(o), clock_(o.startMs), game_(tk_, clock_), checker_(game_, tk_, [this](const std::string& w) { Broken(w); }) {
    tk_.Attach(game_);
    Load(game_);
    checker_.Baseline();
    tk_.onPump = [this] { OnPump(); };
    tk_.onRefresh = [this](const Surface&) { OnRefresh(); };
  }

  Played Play() {
    tk_.Post([this] {
      out_.startReading = clock_.now();
      checker_.RunStarted();
      OnStartClick(game_);
      tk_.StepTheRun();
      checker_.RunEnded();
    });
    tk_.RunPending();
    out_.quit = game_.ended;
    out_.refreshes = tk_.refreshCount;
    out_.end = game_.state;
    return std::move(out_);
  }

 private:
  void Broken(const std::string& what) {
    if (out_.broken.size() < 5) out_.broken.push_back(what);
  }

  void OnPump() {
    checker_.AtPump();
    out_.pumpAt.push_back(clock_.now());
    if (game_.state.countdown != 0) return;
    const int tick = checker_.RaceTicks();
    if (o_.quitAfterRaceTicks != 0 && tick > o_.quitAfterRaceTicks) {
      tk_.PostClick(MenuItem::End);
      return;
    }
    Hold(o_.keys(tick));
    awaitingFrame_ = true;
  }

  void OnRefresh() {
    checker_.AtRefresh();
    const GameState& s = game_.state;
    if (awaitingFrame_) {
      awaitingFrame_ = false;
      out_.rows.push_back(sim::TraceRow(s));
      if (o_.onFrame) o_.onFrame(s);
    } else if (checker_.PastLastGate() && out_.wipeAt == 0) {
      out_.wipeAt = clock_.now();
    }
    if (tk_.refreshCount == o_.lateAtPump) clock_.Advance(o_.lateMs);
  }

  void Hold(Held want) {
    tk_.PostKeyChanges(held_, want);
    held_ = want;
  }

  Options o_;
  ScriptedClock clock_;
  ScriptedToolkit tk_;
  Game game_;
  fuzz::InvariantChecker checker_;
  Held held_;
  bool awaitingFrame_ = false;
  Played out_;
};

Played Play(const Options& o) { return Player(o).Play(); }

void ExpectSameResults(const Played& got, const Played& want) {
  EXPECT_FALSE(got.quit);
  EXPECT_EQ(got.rows, want.rows);
  EXPECT_EQ(got.end.raceTime, want.end.raceTime);
  EXPECT_EQ(got.end.missCount, want.end.missCount);
  EXPECT_EQ(got.end.score, want.end.score);
  EXPECT_EQ(got.end.bestTime, want.end.bestTime);
  EXPECT_EQ(got.end.hiScore, want.end.hiScore);
}

void ExpectUnbroken(const Played& p) {
  for (const std::string& b : p.broken) ADD_FAILURE() << b;
}

// The reference run from a counter at 0: countdown and race, every tick
// start 100 ms after the last from the second on (the first frame is drawn
// at once, the wait ends at the first reading 101 ms after start's).
TEST(Faults, ReferenceRunKeepsTheGrid) {
  const Played p = Play({});
  ExpectUnbroken(p);
  ASSERT_EQ(p.rows.size(), static_cast<std::size_t>(kScriptRaceTicks));
  ASSERT_EQ(p.pumpAt.size(), static_cast<std::size_t>(kCountdown + kScriptRaceTicks));
  EXPECT_EQ(p.pumpAt[0], p.startReading + 1);
  for (std::size_t k = 1; k < p.pumpAt.size(); ++k) EXPECT_EQ(p.pumpAt[k], p.startReading + 100 * k + 2) << k;
  // The goal pause: the last tick's wait and ten more.
  EXPECT_EQ(p.wipeAt, p.pumpAt.back() + 1100);
  EXPECT_EQ(p.end.hiScore[0], p.end.score);
}

// Around the points where a 32-bit counter turns negative or wraps, and
// where the counter's remainder modulo 30000 comes back to 0, a run is the
// same run, on the same grid.
TEST(Faults, CounterWrapPointsChangeNothing) {
  const Played reference = Play({});
  constexpr uint64_t k31 = uint64_t{1} << 31;
  constexpr uint64_t k32 = uint64_t{1} << 32;
  const uint64_t lastCycleBelow32 = k32 - k32 % 30000;
  for (const uint64_t start : {k31 - 5000, k31 - 1, k32 - 5000, k32 - 1, uint64_t{30000} - 40,
                               uint64_t{30000} * 71582 - 3, lastCycleBelow32 - 2, lastCycleBelow32 + 29950,
                               k32 + 29999}) {
    SCOPED_TRACE(start);
    const Played p = Play({.startMs = start});
    ExpectUnbroken(p);
    ExpectSameResults(p, reference);
    ASSERT_EQ(p.pumpAt.size(), reference.pumpAt.size());
    for (std::size_t k = 1; k < p.pumpAt.size(); ++k) EXPECT_EQ(p.pumpAt[k] - p.pumpAt[k - 1], k == 1 ? 101u : 100u) << k;
    EXPECT_EQ(p.wipeAt - p.pumpAt.back(), 1100u);
  }
}

// One tick whose work takes too long. Its own wait and the next `late - 1`
// return after a single reading, so the `late` tick starts after it follow
// back to back, one reading (1 ms) apart; after them the ticks are back on
// their grid, moved by `shift` because the clock only knows delays modulo
// 30 s. The goal pause counts as ten ticks and the wipe starts where an
// eleventh would. The race is counted in ticks, so its results stay.
struct LateTick {
  const char* name;
  int atPump;  // 1-based; the run has 30 countdown and 89 race ticks
  uint64_t lateMs;
  int late;
  uint64_t shift;
};

void PrintTo(const LateTick& c, std::ostream* os) { *os << c.name; }

class LateTickTest : public ::testing::TestWithParam<LateTick> {};

TEST_P(LateTickTest, CatchesUpOnTheGrid) {
  const LateTick c = GetParam();
  const Played want = Play({});
  const Played got = Play({.lateAtPump = c.atPump, .lateMs = c.lateMs});
  ExpectUnbroken(got);
  ExpectSameResults(got, want);
  ASSERT_EQ(got.pumpAt.size(), want.pumpAt.size());
  const int n = static_cast<int>(want.pumpAt.size());
  const uint64_t lateFrom = want.pumpAt[c.atPump - 1] + c.lateMs;  // the late tick's frame
  const auto expected = [&](int k, uint64_t onGrid) {           // tick k, 1-based
    if (k <= c.atPump) return onGrid;
    return k - c.atPump <= c.late ? lateFrom + static_cast<uint64_t>(k - c.atPump) : onGrid + c.shift;
  };
  for (int k = 1; k <= n; ++k) EXPECT_EQ(got.pumpAt[k - 1], expected(k, want.pumpAt[k - 1])) << "tick " << k;
  EXPECT_EQ(got.wipeAt, expected(n + 11, want.wipeAt));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LateTickTest,
    ::testing::Values(
        // 350 ms: the call of the tick and the next two return at once.
        LateTick{"race_350ms", 60, 350, 3, 0}, LateTick{"countdown_350ms", 10, 350, 3, 0},
        // The pause absorbs a late last race tick: the wipe starts on time.
        LateTick{"last_tick_350ms", kCountdown + kScriptRaceTicks, 350, 3, 0},
        // 31 s looks like 1 s: ten ticks back to back, then 30 s on.
        LateTick{"race_31s", 60, 31000, 10, 30000},
        // Called 30 050 ms after tickDue: looks like 50 ms, waits 51 more.
        LateTick{"race_30050ms_after_due", 60, 30048, 0, 30000},
        // Called 29 950 ms after tickDue: looks 50 ms early of the next
        // cycle's tick, so 302 calls return at once: the rest of the run.
        LateTick{"race_29950ms_after_due", 60, 29948, 302, 30000}),
    [](const ::testing::TestParamInfo<LateTick>& info) { return std::string(info.param.name); });

// The leftward glide never ends: Left with Shift for six ticks, then no key,
// for 40 000 ticks. Positions stick at the 16-bit ends, the race clock at
// 32767, the speed stops at the velocity's bound and stays finite; ticks keep their grid,
// a frame is drawn every tick and the heads-up text shows what the number
// rules give.
TEST(Faults, EndlessGlideStaysOnTheGridAndSane) {
  constexpr int kTicks = 40000;
  std::vector<std::string> hud(kTicks + 1);
  int firstBounded = 0, firstNotFinite = 0, firstAtEdge = 0;
  bool sane = true;
  int16_t lastX = 0;
  int tick = 0;
  const Played p = Play({.keys = [](int t) { return t <= 6 ? Held{true, false, true} : Held{}; },
                         .quitAfterRaceTicks = kTicks,
                         .onFrame = [&](const GameState& s) {
                           ++tick;
                           if (tick == 851 || tick == 856 || tick == 857 || tick == kTicks) {
                             hud[tick] = std::string(HudValueLine(s).view());
                           }
                           if (firstBounded == 0 && s.speed == 1.0e6f) firstBounded = tick;
                           if (firstNotFinite == 0 && !std::isfinite(s.speed)) firstNotFinite = tick;
                           if (firstAtEdge == 0 && s.posX == -32768) firstAtEdge = tick;
                           sane = sane && (tick < 6 || s.heading == 54) && s.posX <= lastX && s.posY == 0 &&
                                  s.nextGate == 0 && s.missCount == 0;
                           lastX = s.posX;
                         }});
  ExpectUnbroken(p);  // includes raceTime = min(tick, 32767) at every frame
  EXPECT_TRUE(p.quit);
  EXPECT_TRUE(sane);
  ASSERT_EQ(tick, kTicks);
  ASSERT_EQ(p.pumpAt.size(), static_cast<std::size_t>(kCountdown + kTicks + 1));  // the last pump ends it
  EXPECT_EQ(p.refreshes, kCountdown + kTicks);
  for (std::size_t k = 1; k < p.pumpAt.size(); ++k) {
    if (p.pumpAt[k] != p.startReading + 100 * k + 2) {
      ADD_FAILURE() << "tick start " << k << " off the grid";
      break;
    }
  }
  EXPECT_EQ(p.end.raceTime, 32767);
  EXPECT_EQ(p.end.posX, -32768);
  EXPECT_EQ(firstAtEdge, 851);
  EXPECT_EQ(firstBounded, 852);
  EXPECT_EQ(firstNotFinite, 0);
  EXPECT_EQ(hud[851], "85'1    143444.1km/h   00");
  EXPECT_EQ(hud[856], "85'6    1000000.0km/h   00");
  EXPECT_EQ(hud[857], "85'7    1000000.0km/h   00");
  EXPECT_EQ(hud[kTicks], "3276'7    1000000.0km/h   00");
}

}  // namespace
}  // namespace slalom
