/*
 * Plays the game at random through FuzzDriver, then tests the rule checker itself. The driver
 * tests look at violations and figures after a batch of iterations. The checker tests share a
 * fixture that joins a scripted toolkit and clock to a game; the toolkit's pump and refresh
 * callbacks call the checker while OnStartClick plays a run, and its reports are collected as
 * strings. A Fault row disturbs that run at one counted moment, and the test looks for the row's
 * words among the reports.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "game/FrmSnow.h"
#include "shells/scripted/ScriptedClock.h"
#include "shells/scripted/ScriptedToolkit.h"
#include "tools/fuzz/FuzzDriver.h"
#include "tools/fuzz/Invariants.h"

namespace slalom::fuzz {
namespace {

// Random play with a fixed seed: no rule is broken, and the play reached
// every kind of moment it is meant to try.
TEST(FuzzPlay, BreaksNoRuleAndReachesEveryKindOfMoment) {
  FuzzDriver driver({.seed = 20260, .maxRaceTicks = 600});
  driver.Run(150);
  // Each violation is a non-fatal failure of its own, so the whole list is shown and the figures
  // below are still checked.
  for (const std::string& v : driver.violations()) ADD_FAILURE() << v;
  const FuzzFigures& f = driver.figures();
  EXPECT_EQ(f.iterations, 150);
  // Lower limits keep the test from passing on play that broke no rule because it hardly did
  // anything.
  EXPECT_GE(f.sessions, 10);
  EXPECT_GE(f.runsCompleted, 30);
  EXPECT_GE(f.runsQuit - f.runsCutOff, 10) << "runs ended by end or close";
  EXPECT_GE(f.eventsAtTicks, 3000);
  EXPECT_GE(f.postedPastLastGate, 100);
  EXPECT_GE(f.clicksDropped, 500);
  EXPECT_GE(f.clockJumps, 300);
  // Each run must end up in just one of the two counts, with cut-off runs among the quit ones.
  EXPECT_EQ(f.runsStarted, f.runsCompleted + f.runsQuit);
}

// A report names its seed and iteration; replaying them must give the same
// play.
TEST(FuzzPlay, SameSeedSamePlay) {
  FuzzDriver a({.seed = 99});
  FuzzDriver b({.seed = 99});
  a.Run(20);
  b.Run(20);
  const FuzzFigures& fa = a.figures();
  const FuzzFigures& fb = b.figures();
  EXPECT_EQ(fa.eventsPosted, fb.eventsPosted);
  EXPECT_EQ(fa.eventsDelivered, fb.eventsDelivered);
  EXPECT_EQ(fa.raceTicks, fb.raceTicks);
  EXPECT_EQ(fa.runsCompleted, fb.runsCompleted);
  EXPECT_EQ(fa.clockJumps, fb.clockJumps);
  // Two plays that never raced would agree as well, so some race ticks are required.
  EXPECT_GT(fa.raceTicks, 0);
}

// The checker itself: a straight run on course 1 (30 countdown frames, 63
// race frames, then 125 wipe refreshes), watched at every tick start and
// refresh, with one fault put in right after the checks of a chosen pump or
// refresh. Each fault must be reported; the run without one must not be.
struct Fault {
  const char* name;
  bool atPump;  // else at a refresh
  int n;        // 1-based within the run
  void (*apply)(Game& game, ScriptedToolkit& tk, InvariantChecker& checker);
  const char* reported;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Fault's namespace;
// failures then show the name instead of raw bytes.
void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

class CheckerCatches : public ::testing::TestWithParam<Fault> {
 protected:
  CheckerCatches() : game(tk, clock), checker(game, tk, [this](const std::string& w) { reports.push_back(w); }) {
    tk.Attach(game);
    Load(game);
    checker.Baseline();
  }

  // Takes nullptr for a run without a fault. The callbacks set on tk refer to this method's
  // locals, so the run must be over before it returns.
  void RunWith(const Fault* fault) {
    int pumps = 0;
    int refreshes = 0;
    const auto maybe = [&](bool atPump, int n) {
      // The counters only grow, so a fault strikes once. It comes after that moment's checks and
      // is left for a later check to find, unless apply calls the checker itself.
      if (fault && fault->atPump == atPump && fault->n == n) fault->apply(game, tk, checker);
    };
    tk.onPump = [&] {
      checker.AtPump();
      maybe(true, ++pumps);
    };
    tk.onRefresh = [&](const Surface&) {
      checker.AtRefresh();
      maybe(false, ++refreshes);
    };
    checker.RunStarted();
    OnStartClick(game);
    checker.RunEnded();
  }

  bool Reported(const std::string& words) const {
    for (const std::string& r : reports) {
      if (r.find(words) != std::string::npos) return true;
    }
    return false;
  }

  // Built in this order: game needs tk and clock, checker needs game and tk. Since reports comes
  // last, the checker's callback may run only after construction of the members.
  ScriptedClock clock;
  ScriptedToolkit tk;
  Game game;
  InvariantChecker checker;
  std::vector<std::string> reports;
};

// A plain TEST_F on a parameterised fixture has no parameter, so GetParam must not be called here.
TEST_F(CheckerCatches, NothingInAnUndisturbedRun) {
  RunWith(nullptr);
  for (const std::string& r : reports) ADD_FAILURE() << r;
  EXPECT_EQ(game.state.nextGate, game.state.gateCount);
  EXPECT_EQ(game.state.hiScore[0], 63 + 5 * 20);
}

TEST_P(CheckerCatches, EachFault) {
  RunWith(&GetParam());
  // One fault may break several rules, so other reports are allowed and only counted in the
  // message.
  EXPECT_TRUE(Reported(GetParam().reported)) << GetParam().name << ": " << reports.size() << " other reports";
}

// By the counts above, refreshes 1 to 30 are countdown, 31 to 93 race and 94 to 218 wipe. So
// refresh 5 falls in the countdown, 40 is race frame 10, and 93 + 30 is the 30th wipe refresh.
INSTANTIATE_TEST_SUITE_P(
    Faults, CheckerCatches,
    ::testing::Values(
        Fault{"second check mark", true, 40,
              [](Game&, ScriptedToolkit& tk, InvariantChecker&) { tk.SetChecked(CourseItem(4), true); },
              "course items checked"},
        Fault{"start left enabled", true, 40,
              [](Game&, ScriptedToolkit& tk, InvariantChecker&) { tk.SetEnabled(MenuItem::Start, true); },
              "start enabled in a run"},
        Fault{"end disabled", true, 40,
              [](Game&, ScriptedToolkit& tk, InvariantChecker&) { tk.SetEnabled(MenuItem::End, false); },
              "end disabled"},
        Fault{"forbidden heading", false, 40,
              [](Game& g, ScriptedToolkit&, InvariantChecker&) { g.state.heading = 30; }, "heading outside"},
        Fault{"nextGate back", false, 60,
              [](Game& g, ScriptedToolkit&, InvariantChecker&) { g.state.nextGate = 0; }, "went back"},
        Fault{"more misses than gates", false, 60,
              [](Game& g, ScriptedToolkit&, InvariantChecker&) { g.state.missCount = 9; }, "missCount beyond"},
        Fault{"record outside a goal", false, 40,
              [](Game& g, ScriptedToolkit&, InvariantChecker&) { g.state.bestTime[3] = 500; },
              "bestTime changed outside a goal"},
        Fault{"raceTime skips", false, 40,
              [](Game& g, ScriptedToolkit&, InvariantChecker&) { g.state.raceTime += 5; }, "raceTime counts"},
        Fault{"countdown skips", false, 5,
              [](Game& g, ScriptedToolkit&, InvariantChecker&) { g.state.countdown -= 2; }, "countdown"},
        Fault{"schedule off its grid", false, 40,
              [](Game& g, ScriptedToolkit&, InvariantChecker&) { g.state.tickDue += 50; }, "schedule step"},
        Fault{"keys read before the tick's events", false, 50,
              [](Game& g, ScriptedToolkit&, InvariantChecker& checker) {
                g.state.steerDir = 1;  // as if a key ran after the physics step
                // This refresh has already passed its checks; a second look sees the new steerDir
                // beside the sideHeading computed from the old one.
                checker.AtRefresh();
              },
              "sideHeading"},
        Fault{"events let run in the goal sequence", false, 93 + 30,
              [](Game&, ScriptedToolkit& tk, InvariantChecker&) { tk.PumpEvents(); }, "after the last gate"},
        Fault{"an event in the middle of a tick", false, 50,
              [](Game&, ScriptedToolkit& tk, InvariantChecker& checker) {
                // The count passed is the current one, so only the moment is wrong: a refresh
                // instead of a pump.
                checker.BeforeEvent(tk.pumpCount);
              },
              "not at a tick's start"},
        Fault{"an event held back two ticks", true, 50,
              [](Game&, ScriptedToolkit& tk, InvariantChecker& checker) {
                checker.BeforeEvent(tk.pumpCount - 2);
              },
              "later than the next tick"},
        Fault{"a frame after the end", false, 50,
              [](Game& game, ScriptedToolkit&, InvariantChecker& checker) {
                game.ended = true;
                checker.AtRefresh();
              },
              "after the end"}),
    [](const ::testing::TestParamInfo<Fault>& info) {
      std::string name = info.param.name;
      // Test names may hold only letters, digits and underscores: "second check mark" becomes
      // second_check_mark. The cast matters because isalnum is undefined for negative char values.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
}  // namespace slalom::fuzz
