/*
 * Random play through the game is tried first: a seeded driver must break no rule, cover enough
 * ground and repeat itself exactly for the same seed. The rest tests the rule checker, because a
 * checker that misses faults would make that play worthless. A fixture runs the game on a scripted
 * clock and toolkit, whose pump and refresh hooks call the checker and then, or just before, a
 * fault from a table. A fault spoils the game state, a menu item or the order of events, or hands
 * the checker a doctored state from before an event. The test passes when a report holds the words
 * listed for that fault.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/Handlers.h"
#include "game/Race.h"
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
  // Each broken rule becomes a failure of its own, so one run lists them all rather than stopping
  // at the first.
  for (const std::string& v : driver.violations()) ADD_FAILURE() << v;
  const FuzzFigures& f = driver.figures();
  EXPECT_EQ(f.iterations, 150);
  // The figures from here on are lower bounds. A change that makes the driver idle would break no
  // rule either, and only these bounds would show it.
  EXPECT_GE(f.sessions, 10);
  EXPECT_GE(f.runsCompleted, 30);
  // runsQuit also counts the runs that were cut off, so these are taken away to leave the ones
  // ended by an event.
  EXPECT_GE(f.runsQuit - f.runsCutOff, 10) << "runs ended by end or close";
  EXPECT_GE(f.eventsAtTicks, 3000);
  EXPECT_GE(f.postedPastLastGate, 100);
  EXPECT_GE(f.clicksDropped, 500);
  EXPECT_GE(f.clockJumps, 300);
  // Each started run must end in exactly one of the two counts. A run counted twice, or left open
  // at the end of the play, breaks the sum.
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
  // Two drivers that did nothing would agree on zeros, so the equal figures above count only if
  // some race was played.
  EXPECT_GT(fa.raceTicks, 0);
}

// The checker itself: a straight run on course 1 (30 countdown frames, 63
// race frames, then 125 wipe refreshes), watched at every tick start and
// refresh, with one fault put in at a chosen moment: right before or after
// the checks of a pump, right after those of a refresh, when the start
// handler has returned (before the goal is checked) or once the run is
// over. Each fault must be reported; the run without one must not be.
enum class When { BeforePump, AfterPump, AfterRefresh, RunReturned, AfterRun };

// One row of the table below: when to strike, what to spoil, and the words that must then turn up
// in a report.
struct Fault {
  const char* name;
  When when;
  int n;  // 1-based pump or refresh of the run; unused for the last two
  // A plain function pointer, so the lambdas in the table can capture nothing; whatever a fault
  // needs has to come in through these three arguments.
  void (*apply)(Game& game, ScriptedToolkit& tk, InvariantChecker& checker);
  // Part of a report's text, matched as a substring. Rewording a message in the checker can
  // therefore fail a case here although the rule still works.
  const char* reported;
};

// GoogleTest finds this by the argument's type and uses it to show the parameter. It must stay in
// the same namespace as Fault.
void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

// Holds a complete game on scripted parts, with a checker that collects its reports instead of
// failing at once, since here a report is usually the wanted result.
class CheckerCatches : public ::testing::TestWithParam<Fault> {
 protected:
  // The callback writes to reports, which is declared after checker and so does not exist yet
  // while checker is being built. It may be called only from the constructor's body onwards.
  CheckerCatches() : game(tk, clock), checker(game, tk, [this](const std::string& w) { reports.push_back(w); }) {
    tk.Attach(game);
    Load(game);
    // Taken last, so that the checker starts from the game as loaded and does not see the loading
    // itself as a change.
    checker.Baseline();
  }

  // Plays one run from the start click to its end and applies the fault, if one is given, at its
  // moment. With a null fault the same hooks and checks run and nothing is disturbed.
  void RunWith(const Fault* fault) {
    int pumps = 0;
    int refreshes = 0;
    const auto maybe = [&](When when, int n) {
      // The number must match as well as the moment. The two moments after the run pass 0, so
      // their rows must carry 0 or they would never strike.
      if (fault && fault->when == when && fault->n == n) fault->apply(game, tk, checker);
    };
    tk.onPump = [&] {
      // Counted up before the comparison, so the first pump is number 1. The call after the check
      // uses the same number without counting again.
      maybe(When::BeforePump, ++pumps);
      checker.AtPump();
      maybe(When::AfterPump, pumps);
    };
    tk.onRefresh = [&](const Surface&) {
      checker.AtRefresh();
      // The frame has already been checked when the fault strikes. A fault is thus seen at the
      // next check, unless it calls the checker itself.
      maybe(When::AfterRefresh, ++refreshes);
    };
    checker.RunStarted();
    OnStartClick(game);
    // The click alone does not play the run to its end; this call steps through it, and the hooks
    // above fire meanwhile.
    tk.StepTheRun();
    // Must stay ahead of RunEnded, which judges the goal: the faults in score, best time and high
    // score are put in here for it to find.
    maybe(When::RunReturned, 0);
    checker.RunEnded();
    // Faults struck here may pump or draw again. They do so before this function returns, while
    // the counters that the hooks refer to still exist.
    maybe(When::AfterRun, 0);
  }

  // Looks through all reports, because one fault can break several rules and the expected one need
  // not come first.
  bool Reported(const std::string& words) const {
    for (const std::string& r : reports) {
      if (r.find(words) != std::string::npos) return true;
    }
    return false;
  }

  // Members are built in the order of declaration: game takes tk and clock, and checker takes game
  // and tk, so this order must be kept.
  ScriptedClock clock;
  ScriptedToolkit tk;
  Game game;
  InvariantChecker checker;
  std::vector<std::string> reports;
};

TEST_F(CheckerCatches, NothingInAnUndisturbedRun) {
  RunWith(nullptr);
  for (const std::string& r : reports) ADD_FAILURE() << r;
  // Shows that the run did get past its last gate; a run that stopped early could also be free of
  // reports.
  EXPECT_EQ(game.state.nextGate, game.state.gateCount);
  // 63 race ticks and 5 missed gates at 20 each give 163, which becomes the high score of the
  // first course.
  EXPECT_EQ(game.state.hiScore[0], 63 + 5 * 20);
}

TEST_P(CheckerCatches, EachFault) {
  RunWith(&GetParam());
  EXPECT_TRUE(Reported(GetParam().reported)) << GetParam().name << ": " << reports.size() << " other reports";
}

// The steering faults at refresh 50 (race tick 20), where the straight run
// glides at heading 0 with glideTicks 10, as if the tick's physics had gone
// wrong: the check is run again on the altered state.
void AsIfTheTickHad(Game& g, InvariantChecker& checker, int steer, int turnStep, int heading) {
  g.state.steerDir = static_cast<int16_t>(steer);
  g.state.turnStep = static_cast<int16_t>(turnStep);
  g.state.heading = static_cast<int16_t>(heading);
  // Kept in step with the new heading and key, so that the sideHeading rule does not fire as well.
  // A steer of 1 at heading 0 gives 18, and a steer of -1 gives 54; adding 72 first keeps the
  // remainder from going negative.
  g.state.sideHeading = static_cast<int16_t>((heading + steer * 18 + 72) % 72);
  // A turn starts the glide count afresh. Leaving the 10 in place would break the glide rule too,
  // which has a row of its own.
  if (turnStep != 0) g.state.glideTicks = 0;
  checker.AtRefresh();
}

// An event handler's effect, shown to the check that follows that event by
// a state before it that differs from the state now by one field.
GameState BeforeWithPosX(const Game& g, int dx) {
  GameState before = g.state;
  // Lowering the earlier value makes the present one look dx further on, while the running game
  // itself stays untouched.
  before.posX = static_cast<int16_t>(before.posX - dx);
  return before;
}

// A field changed for one check only, as a fault that is put right again.
template <typename T>
void BadForOneCheck(T& field, T bad, InvariantChecker& checker) {
  // The good value goes back after the check, so the rest of the run does not calculate with a
  // NaN, an infinity or a time off the cycle.
  const T kept = field;
  field = bad;
  checker.AtRefresh();
  field = kept;
}

// Pumps and refreshes count from the start of the countdown. Number 5 is thus still in the
// countdown, 40 is race tick 10, 60 is race tick 30, and 93 + 30 lies in the wipe after the last
// race frame.
INSTANTIATE_TEST_SUITE_P(
    Faults, CheckerCatches,
    ::testing::Values(
        // Menus.
        Fault{"second check mark", When::AfterPump, 40,
              [](Game&, ScriptedToolkit& tk, InvariantChecker&) { tk.SetChecked(CourseItem(4), true); },
              "course items checked"},
        Fault{"check mark on another course", When::AfterPump, 40,
              [](Game&, ScriptedToolkit& tk, InvariantChecker&) {
                // The old mark is removed first, so that exactly one item stays checked and only
                // its agreement with courseNo is broken.
                tk.SetChecked(CourseItem(0), false);
                tk.SetChecked(CourseItem(3), true);
              },
              "the checked item is courseNo's"},
        Fault{"start left enabled", When::AfterPump, 40,
              [](Game&, ScriptedToolkit& tk, InvariantChecker&) { tk.SetEnabled(MenuItem::Start, true); },
              "start enabled in a run"},
        Fault{"hscore left disabled after the run", When::RunReturned, 0,
              [](Game&, ScriptedToolkit& tk, InvariantChecker&) { tk.SetEnabled(MenuItem::HighScore, false); },
              "hscore disabled outside a run"},
        Fault{"end disabled", When::AfterPump, 40,
              [](Game&, ScriptedToolkit& tk, InvariantChecker&) { tk.SetEnabled(MenuItem::End, false); },
              "end disabled"},
        // The run's state.
        Fault{"forbidden heading", When::AfterRefresh, 40,
              [](Game& g, ScriptedToolkit&, InvariantChecker&) { g.state.heading = 30; }, "heading outside"},
        Fault{"nextGate back", When::AfterRefresh, 60,
              [](Game& g, ScriptedToolkit&, InvariantChecker&) { g.state.nextGate = 0; }, "went back"},
        Fault{"nextGate beyond the last gate", When::AfterRefresh, 60,
              [](Game& g, ScriptedToolkit&, InvariantChecker&) { g.state.nextGate = g.state.gateCount + 1; },
              "nextGate beyond gateCount"},
        Fault{"more misses than gates", When::AfterRefresh, 60,
              [](Game& g, ScriptedToolkit&, InvariantChecker&) { g.state.missCount = 9; }, "missCount beyond"},
        Fault{"gateCount of another course", When::AfterRefresh, 40,
              [](Game& g, ScriptedToolkit&, InvariantChecker&) { g.state.gateCount = 3; }, "gateCount"},
        Fault{"tickDue off the cycle", When::AfterRefresh, 40,
              [](Game& g, ScriptedToolkit&, InvariantChecker& c) { BadForOneCheck<int16_t>(g.state.tickDue, 30000, c); },
              "tickDue outside"},
        Fault{"tickNow off the cycle", When::AfterRefresh, 40,
              [](Game& g, ScriptedToolkit&, InvariantChecker& c) { BadForOneCheck<int16_t>(g.state.tickNow, -1, c); },
              "tickNow outside"},
        Fault{"an infinite velocity", When::AfterRefresh, 40,
              [](Game& g, ScriptedToolkit&, InvariantChecker& c) {
                BadForOneCheck(g.state.velX, std::numeric_limits<float>::infinity(), c);
              },
              "not finite"},
        Fault{"a NaN speed", When::AfterRefresh, 40,
              [](Game& g, ScriptedToolkit&, InvariantChecker& c) { BadForOneCheck(g.state.speed, std::nanf(""), c); },
              "not finite"},
        Fault{"record outside a goal", When::AfterRefresh, 40,
              [](Game& g, ScriptedToolkit&, InvariantChecker&) { g.state.bestTime[3] = 500; },
              "bestTime changed outside a goal"},
        Fault{"high score outside a goal", When::AfterRefresh, 40,
              [](Game& g, ScriptedToolkit&, InvariantChecker&) { g.state.hiScore[2] = 500; },
              "hiScore changed outside a goal"},
        // The reset before the run: ResetCourse forgetting a field.
        Fault{"velX not reset", When::BeforePump, 1,
              [](Game& g, ScriptedToolkit&, InvariantChecker&) { g.state.velX = 40.0f; }, "not reset for the run"},
        Fault{"velY not reset", When::BeforePump, 1,
              [](Game& g, ScriptedToolkit&, InvariantChecker&) { g.state.velY = 40.0f; }, "not reset for the run"},
        Fault{"slope of another course", When::BeforePump, 1,
              [](Game& g, ScriptedToolkit&, InvariantChecker&) { g.state.slope = 0.6f; }, "not reset for the run"},
        // Counting ticks.
        Fault{"raceTime skips", When::AfterRefresh, 40,
              [](Game& g, ScriptedToolkit&, InvariantChecker&) { g.state.raceTime += 5; }, "raceTime counts"},
        Fault{"countdown skips", When::AfterRefresh, 5,
              [](Game& g, ScriptedToolkit&, InvariantChecker&) { g.state.countdown -= 2; }, "countdown"},
        Fault{"a countdown of 29 ticks", When::BeforePump, 1,
              [](Game& g, ScriptedToolkit&, InvariantChecker&) { g.state.countdown = 29; }, "ticks of the run"},
        Fault{"schedule off its grid", When::AfterRefresh, 40,
              [](Game& g, ScriptedToolkit&, InvariantChecker&) { g.state.tickDue += 50; }, "schedule step"},
        // Steering within a tick.
        Fault{"keys read before the tick's events", When::AfterRefresh, 50,
              [](Game& g, ScriptedToolkit&, InvariantChecker& checker) {
                g.state.steerDir = 1;  // as if a key ran after the physics step
                // The hook's own check of this refresh is over, so the altered state is checked
                // again at once, before another tick can work on it.
                checker.AtRefresh();
              },
              "sideHeading"},
        Fault{"Right held but no turn", When::AfterRefresh, 50,
              [](Game& g, ScriptedToolkit&, InvariantChecker& c) { AsIfTheTickHad(g, c, 1, 0, 0); },
              "turnStep from the keys"},
        Fault{"a turn that never changes the heading", When::AfterRefresh, 50,
              [](Game& g, ScriptedToolkit&, InvariantChecker& c) { AsIfTheTickHad(g, c, 1, 1, 0); },
              "heading turned by turnStep"},
        Fault{"a turn twice as far", When::AfterRefresh, 50,
              [](Game& g, ScriptedToolkit&, InvariantChecker& c) { AsIfTheTickHad(g, c, 1, 1, 2); },
              "heading turned by turnStep"},
        Fault{"a turn that keeps the glide count", When::AfterRefresh, 50,
              [](Game& g, ScriptedToolkit&, InvariantChecker& checker) {
                // A correct turn by one step: key, turnStep and heading agree. Only the glide
                // count put back on the next line is wrong.
                AsIfTheTickHad(g, checker, 1, 1, 1);
                g.state.glideTicks = 10;
                checker.AtRefresh();
              },
              "glideTicks from the turn"},
        Fault{"a glide count that does not stop at 10", When::AfterRefresh, 50,
              [](Game& g, ScriptedToolkit&, InvariantChecker& checker) {
                // One more than the 10 at which the straight run's count already stands by this
                // tick.
                g.state.glideTicks = 11;
                checker.AtRefresh();
              },
              "glideTicks from the turn"},
        // When events run.
        Fault{"events let run in the goal sequence", When::AfterRefresh, 93 + 30,
              [](Game&, ScriptedToolkit& tk, InvariantChecker&) { tk.PumpEvents(); }, "after the last gate"},
        Fault{"events let run outside a run", When::AfterRun, 0,
              [](Game&, ScriptedToolkit& tk, InvariantChecker&) { tk.PumpEvents(); }, "outside a run"},
        Fault{"a tick after the end", When::AfterPump, 50,
              [](Game& game, ScriptedToolkit&, InvariantChecker& checker) {
                game.ended = true;
                // Called directly, as the start of a further tick would do, without relying on the
                // ended run to begin one.
                checker.AtPump();
              },
              "a tick began after the end"},
        Fault{"an event in the middle of a tick", When::AfterRefresh, 50,
              [](Game&, ScriptedToolkit& tk, InvariantChecker& checker) { checker.BeforeEvent(tk.pumpCount); },
              "not at a tick's start"},
        Fault{"an event held back two ticks", When::AfterPump, 50,
              [](Game&, ScriptedToolkit& tk, InvariantChecker& checker) { checker.BeforeEvent(tk.pumpCount - 2); },
              "later than the next tick"},
        Fault{"a frame after the end", When::AfterRefresh, 50,
              [](Game& game, ScriptedToolkit&, InvariantChecker& checker) {
                game.ended = true;
                checker.AtRefresh();
              },
              "after the end"},
        // The goal.
        Fault{"the run returns with gates left", When::RunReturned, 0,
              [](Game& g, ScriptedToolkit&, InvariantChecker&) { g.state.nextGate -= 1; }, "gates left"},
        Fault{"score without the misses", When::RunReturned, 0,
              [](Game& g, ScriptedToolkit&, InvariantChecker&) { g.state.score = g.state.raceTime; }, "goal: score"},
        Fault{"best time of a run with misses", When::RunReturned, 0,
              [](Game& g, ScriptedToolkit&, InvariantChecker&) { g.state.bestTime[0] = g.state.raceTime; },
              "goal: bestTime"},
        Fault{"high score not taken", When::RunReturned, 0,
              [](Game& g, ScriptedToolkit&, InvariantChecker&) { g.state.hiScore[0] = 999; }, "goal: hiScore"},
        // What single events may do.
        Fault{"Left ignored", When::AfterRefresh, 50,
              [](Game& g, ScriptedToolkit&, InvariantChecker& c) { c.AfterKey(true, kKeyLeft, g.state); }, "steerDir"},
        Fault{"Shift ignored", When::AfterRefresh, 50,
              [](Game& g, ScriptedToolkit&, InvariantChecker& c) { c.AfterKey(true, kKeyShift, g.state); },
              "shiftHeld"},
        Fault{"a key that moves the rider", When::AfterRefresh, 50,
              [](Game& g, ScriptedToolkit&, InvariantChecker& c) { c.AfterKey(false, 65, BeforeWithPosX(g, 1)); },
              "a key changed the run state"},
        Fault{"keyboard lost with a key kept", When::AfterRefresh, 50,
              [](Game& g, ScriptedToolkit&, InvariantChecker& c) {
                // Set before the state is handed over, so before and now are equal and the held
                // key is the only thing wrong.
                g.state.shiftHeld = 1;
                c.AfterKeyboardLost(g.state);
                // Released again, so the remaining ticks are played without a key, as in the
                // undisturbed run.
                g.state.shiftHeld = 0;
              },
              "keys still held"},
        Fault{"keyboard lost moves the rider", When::AfterRefresh, 50,
              [](Game& g, ScriptedToolkit&, InvariantChecker& c) { c.AfterKeyboardLost(BeforeWithPosX(g, 1)); },
              "keyboard lost: the run state changed"},
        Fault{"a dropped course click that moves the rider", When::AfterRefresh, 50,
              [](Game& g, ScriptedToolkit&, InvariantChecker& c) { c.AfterCourseClick(2, false, BeforeWithPosX(g, 1)); },
              "a dropped click changed"},
        Fault{"a course click that keeps the course", When::AfterRun, 0,
              [](Game& g, ScriptedToolkit&, InvariantChecker& c) { c.AfterCourseClick(2, true, g.state); }, "courseNo"},
        Fault{"a course click that forgets velX", When::AfterRun, 0,
              [](Game& g, ScriptedToolkit&, InvariantChecker& c) {
                // Copied before the real handler runs. That handler changes the course properly,
                // and velX is then spoiled as if the reset had left it out.
                const GameState before = g.state;
                OnMenuClick(g, CourseItem(1));
                g.state.velX = 12.5f;
                c.AfterCourseClick(1, true, before);
              },
              "run state not reset"},
        Fault{"hscore moves the rider", When::AfterRun, 0,
              [](Game& g, ScriptedToolkit&, InvariantChecker& c) { c.AfterHarmlessClick("hscore", BeforeWithPosX(g, 1)); },
              "hscore: the run state changed"},
        Fault{"setc releases the keys", When::AfterRun, 0,
              [](Game& g, ScriptedToolkit& tk, InvariantChecker& c) {
                GameState before = g.state;
                // No key is down in the present state, so a held Shift in the earlier one looks
                // like a key that setc let go. The refresh count and window passed along are the
                // current ones and agree.
                before.shiftHeld = 1;
                c.AfterSetcClick(before, tk.refreshCount, g.display.window);
              },
              "setc: the state changed"},
        Fault{"setc shows a frame", When::AfterRun, 0,
              [](Game& g, ScriptedToolkit& tk, InvariantChecker& c) {
                // Read before the drawing, so the frame shown by DrawFrame appears to come from
                // setc.
                const int refreshes = tk.refreshCount;
                DrawFrame(g);
                c.AfterSetcClick(g.state, refreshes, g.display.window);
              },
              "setc: frames shown"},
        Fault{"setc draws the high scores", When::AfterRun, 0,
              [](Game& g, ScriptedToolkit& tk, InvariantChecker& c) {
                // The window is taken before the high scores are drawn but the refresh count after
                // it, so only the image can differ.
                const Surface window = g.display.window;
                OnHighScoreClick(g);
                c.AfterSetcClick(g.state, tk.refreshCount, window);
              },
              "setc: the window image changed"}),
    [](const ::testing::TestParamInfo<Fault>& info) {
      // Test names may hold only letters, digits and underscores, so "second check mark" becomes
      // second_check_mark. Two rows must not turn into the same name.
      std::string name = info.param.name;
      // The cast matters because isalnum is undefined for a negative char.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
}  // namespace slalom::fuzz
