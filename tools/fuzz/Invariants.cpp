/*
 * Follows a game through fuzzed play and reports where it departs from a separate working of its
 * rules. RunStarted and RunEnded bracket a run; within it AtPump takes a snapshot at a tick's
 * start and AtRefresh checks the frame against that snapshot and the tick counters. BeforeEvent
 * checks when an event runs, and the After methods compare the state with a copy the caller took
 * just before it. Baseline has to be called before the first check, because the records are
 * compared with its copy.
 */
#include "tools/fuzz/Invariants.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "state/Numbers.h"

namespace slalom::fuzz {

namespace {

constexpr int kCountdownTicks = 30;
constexpr int kCycle = 30000;
constexpr int kTickMs = 100;
constexpr int kMissPenalty = 20;

// The fields ResetCourse zeroes, and the slope it sets for the course.
bool ResetForTheCourse(const GameState& s) {
  // Narrowed to float before the exact comparison below.
  const float slope = StoreFloat(0.4 + IntDiv(s.courseNo, 2) * 0.1);
  return s.posX == 0 && s.posY == 0 && s.velX == 0 && s.velY == 0 && s.heading == 0 && s.raceTime == 0 &&
         s.missCount == 0 && s.nextGate == 0 && s.speed == 0 && s.slope == slope;
}

}  // namespace

// What a key, a lost keyboard or a dropped click must leave alone. The key state and the records
// are left out, since key events rightly change the former and the records have their own check.
RunFields RunFieldsOf(const GameState& s) {
  // Floats are compared by their bits: a change from 0 to -0 counts, and an unchanged NaN equals
  // itself.
  return {s.courseNo, s.posX, s.posY, s.heading, s.raceTime, s.nextGate, s.missCount, s.countdown,
          s.tickDue, std::bit_cast<uint32_t>(s.velX), std::bit_cast<uint32_t>(s.velY),
          std::bit_cast<uint32_t>(s.speed)};
}

InvariantChecker::InvariantChecker(const Game& game, const ScriptedToolkit& tk, Report report)
    : game_(game), tk_(tk), report_(std::move(report)) {}

// Run once at the start and again after each goal; in between, CheckRecordsKept holds the game to
// this copy.
void InvariantChecker::Baseline() {
  bestTime_ = game_.state.bestTime;
  hiScore_ = game_.state.hiScore;
}

bool InvariantChecker::PastLastGate() const {
  return inRun_ && game_.state.countdown == 0 && game_.state.nextGate >= game_.state.gateCount;
}

void InvariantChecker::RunStarted() {
  inRun_ = true;
  pumpsInRun_ = 0;
  raceTicks_ = 0;
  // No refresh count equals -1, so BeforeEvent reports an event that comes before the first
  // AtPump.
  refreshAtPump_ = -1;  // no event may run before the first tick
  lastNextGate_ = 0;
}

InvariantChecker::Outcome InvariantChecker::RunEnded() {
  // Cleared first, so that the checks below expect the menus and state of an idle game.
  inRun_ = false;
  if (game_.ended) return Outcome::Quit;
  // Must precede CheckState: it ends by taking the new records as the baseline, without which
  // CheckRecordsKept would report them as changed.
  CheckGoal();
  CheckState("after the run");
  return Outcome::Goal;
}

// The start handler returns only at the goal (or at the end of the program).
void InvariantChecker::CheckGoal() {
  const GameState& s = game_.state;
  if (s.nextGate != s.gateCount) Fail(Got("goal", "run returned with gates left", s.nextGate, s.gateCount));
  if (pumpsInRun_ != kCountdownTicks + raceTicks_) {
    Fail(Got("goal", "ticks of the run", pumpsInRun_, kCountdownTicks + raceTicks_));
  }
  // Each miss costs 20, so a time of 500 with 3 misses scores 560. The sum is made in 32 bits
  // before it is narrowed.
  const int16_t score = Saturate16(s.raceTime + static_cast<int32_t>(s.missCount) * kMissPenalty);
  if (s.score != score) Fail(Got("goal", "score", s.score, score));
  // Records fall only at a goal, only on its course, only to its figures.
  for (int c = 0; c < kCourses; ++c) {
    const bool here = c == s.courseNo;
    // A best time needs a run without misses, a high score does not, and lower wins in both; a tie
    // changes nothing. With records of 450 and 430, a time of 400 with one miss leaves the best
    // time at 450 and lowers the high score to 420.
    const int16_t best = here && s.missCount == 0 && s.raceTime < bestTime_[c] ? s.raceTime : bestTime_[c];
    const int16_t high = here && score < hiScore_[c] ? score : hiScore_[c];
    if (s.bestTime[c] != best) Fail(Got("goal", "bestTime", s.bestTime[c], best) + " course " + std::to_string(c));
    if (s.hiScore[c] != high) Fail(Got("goal", "hiScore", s.hiScore[c], high) + " course " + std::to_string(c));
  }
  Baseline();
}

void InvariantChecker::AtPump() {
  const GameState& s = game_.state;
  if (game_.ended) Fail("tick start: a tick began after the end");
  if (!inRun_) Fail("tick start: events let run outside a run");
  ++pumpsInRun_;
  // The first pump sees a countdown of 30 and the thirtieth sees 1, so the race ticks begin with
  // pump 31.
  if (s.countdown == 0) ++raceTicks_;
  if (s.nextGate >= s.gateCount) Fail(Got("tick start", "a tick began after the last gate", s.nextGate, s.gateCount));
  // Exactly one WaitTick lies between two tick starts.
  const int step = ((s.tickDue - lastDue_) % kCycle + kCycle) % kCycle;
  // The step is taken round the 30000 cycle: from 29950 to 50 the difference is -29900, which
  // becomes 100. The first tick is exempt because lastDue_ still belongs to an earlier run, or to
  // none.
  if (pumpsInRun_ > 1 && step != kTickMs) Fail(Got("tick start", "schedule step", step, kTickMs));
  lastDue_ = s.tickDue;
  refreshAtPump_ = tk_.refreshCount;
  // CheckSteeringUsed needs the values from before the tick's physics, which overwrites them.
  headingAtPump_ = s.heading;
  glideAtPump_ = s.glideTicks;
  if (pumpsInRun_ == 1) CheckResetForTheRun();
  CheckState("tick start");
}

// Nothing has run between the start handler's reset and its first tick.
void InvariantChecker::CheckResetForTheRun() {
  const GameState& s = game_.state;
  if (!ResetForTheCourse(s)) Fail("first tick: run state not reset for the run");
  if (s.countdown != kCountdownTicks) Fail(Got("first tick", "countdown", s.countdown, kCountdownTicks));
}

void InvariantChecker::AtRefresh() {
  if (game_.ended) Fail("refresh: a frame was shown after the end");
  CheckState("refresh");
  if (!inRun_) return;
  const GameState& s = game_.state;
  // The frame comes after its tick has counted down: 29 after the first pump, 0 from the thirtieth
  // on.
  const int countdown = std::max(0, kCountdownTicks - pumpsInRun_);
  if (s.countdown != countdown) Fail(Got("refresh", "countdown", s.countdown, countdown));
  // The expected time stops at 32767, the top of a 16-bit field.
  const int raceTime = std::min(raceTicks_, 32767);
  if (s.raceTime != raceTime) Fail(Got("refresh", "raceTime counts the race ticks", s.raceTime, raceTime));
  // A race tick's frame; between the goal's steps keys change as they come.
  if (raceTicks_ > 0 && game_.run.phase == RunPhase::Race) CheckSteeringUsed();
}

// No event runs between a tick's pump and its frame, so the physics of the
// tick saw the key state that is still there, and started from the heading
// and glide count of the pump.
void InvariantChecker::CheckSteeringUsed() {
  const GameState& s = game_.state;
  // One step a tick, or three with Shift held; a full circle is 72 steps.
  const int wanted = s.steerDir * (s.shiftHeld == 1 ? 3 : 1);
  const int sum = headingAtPump_ + wanted;
  // From 23 a step of 3 would give 26, so the rider stays at 23 and does not stop at 24. From 71
  // the sum 74 is past the band and wraps to 2 below.
  const int step = sum > 24 && sum < 48 ? 0 : wanted;  // a whole step into 25..47 is refused
  if (s.turnStep != step) Fail(Got("refresh", "turnStep from the keys", s.turnStep, step));
  const int heading = (headingAtPump_ + s.turnStep + 72) % 72;
  if (s.heading != heading) Fail(Got("refresh", "heading turned by turnStep", s.heading, heading));
  // A quarter circle, 18 steps, to the steered side of the new heading: heading 10 steering left
  // gives 64. It follows the key even when the turn was refused.
  const int side = (s.heading + s.steerDir * 18 + 72) % 72;
  if (s.sideHeading != side) Fail(Got("refresh", "sideHeading from the keys", s.sideHeading, side));
  // A refused turn counts as gliding, since turnStep is then 0. The count stops at 10.
  const int glide = s.turnStep != 0 ? 0 : std::min(glideAtPump_ + 1, 10);
  if (s.glideTicks != glide) Fail(Got("refresh", "glideTicks from the turn", s.glideTicks, glide));
}

void InvariantChecker::BeforeEvent(int postedAtPump) {
  // An event posted after pump 7 may run before or at pump 8, a difference of 0 or 1, but no
  // later.
  if (tk_.pumpCount - postedAtPump > 1) {
    Fail(Got("event", "delivered later than the next tick: pumps since posted", tk_.pumpCount - postedAtPump, 1));
  }
  // Past the last gate events run between the goal's steps, as they come.
  if (inRun_ && !PastLastGate() && tk_.refreshCount != refreshAtPump_) {
    Fail(Got("event", "ran inside a run but not at a tick's start: refreshes since the pump",
             tk_.refreshCount - refreshAtPump_, 0));
  }
}

void InvariantChecker::AfterEvent(const char* what) { CheckState(std::string("after ") + what); }

void InvariantChecker::CheckState(const std::string& moment) {
  if (game_.ended) return;  // the program has ended; nothing shows any more
  CheckMenus(moment);
  CheckRun(moment);
  CheckRecordsKept(moment);
}

void InvariantChecker::CheckMenus(const std::string& moment) {
  const ShownMenus menus{[this](MenuItem item) { return tk_.Checked(item); },
                         [this](MenuItem item) { return tk_.Enabled(item); }};
  CheckShownMenus(moment, menus, game_.state, inRun_, report_);
}

void InvariantChecker::CheckRun(const std::string& moment) {
  CheckRunState(moment, game_.state, inRun_, lastNextGate_, report_);
}

// Between goals the records stand still.
void InvariantChecker::CheckRecordsKept(const std::string& moment) {
  const GameState& s = game_.state;
  for (int c = 0; c < kCourses; ++c) {
    if (s.bestTime[c] != bestTime_[c]) Fail(Got(moment, "bestTime changed outside a goal", s.bestTime[c], bestTime_[c]));
    if (s.hiScore[c] != hiScore_[c]) Fail(Got(moment, "hiScore changed outside a goal", s.hiScore[c], hiScore_[c]));
  }
}

void InvariantChecker::AfterKey(bool down, int keyCode, const GameState& before) {
  const GameState& s = game_.state;
  int steer = before.steerDir;
  int shift = before.shiftHeld;
  // Releasing either arrow stops the steering, even if the other is still down: press Left, press
  // Right, release Left gives 0. Other key codes change nothing.
  if (keyCode == kKeyLeft || keyCode == kKeyRight) steer = down ? (keyCode == kKeyLeft ? -1 : 1) : 0;
  if (keyCode == kKeyShift) shift = down ? 1 : 0;
  const std::string what = std::string(down ? "key down " : "key up ") + std::to_string(keyCode);
  if (s.steerDir != steer) Fail(Got(what, "steerDir", s.steerDir, steer));
  if (s.shiftHeld != shift) Fail(Got(what, "shiftHeld", s.shiftHeld, shift));
  if (!(RunFieldsOf(s) == RunFieldsOf(before))) Fail(what + ": a key changed the run state");
  AfterEvent(what.c_str());
}

void InvariantChecker::AfterKeyboardLost(const GameState& before) {
  const GameState& s = game_.state;
  if (s.steerDir != 0 || s.shiftHeld != 0) Fail("keyboard lost: keys still held");
  if (!(RunFieldsOf(s) == RunFieldsOf(before))) Fail("keyboard lost: the run state changed");
  AfterEvent("keyboard lost");
}

void InvariantChecker::AfterCourseClick(int course, bool clickable, const GameState& before) {
  const GameState& s = game_.state;
  const std::string what = "course(" + std::to_string(course) + ")";
  if (!clickable) {
    if (!(RunFieldsOf(s) == RunFieldsOf(before))) Fail(what + ": a dropped click changed the run state");
  } else {
    // Checked apart from the reset, because ResetForTheCourse works out the slope from whatever
    // courseNo the state holds and would not notice a wrong course.
    if (s.courseNo != course) Fail(Got(what, "courseNo", s.courseNo, course));
    if (!ResetForTheCourse(s)) Fail(what + ": run state not reset");
  }
  AfterEvent(what.c_str());
}

void InvariantChecker::AfterHarmlessClick(const char* what, const GameState& before) {
  if (!(RunFieldsOf(game_.state) == RunFieldsOf(before))) Fail(std::string(what) + ": the run state changed");
  AfterEvent(what);
}

void InvariantChecker::AfterSetcClick(const GameState& before, int refreshesBefore, const Surface& windowBefore) {
  const GameState& s = game_.state;
  // Stricter than the other clicks: the keys and records are compared here as well, as RunFields
  // does not hold them.
  const bool same = RunFieldsOf(s) == RunFieldsOf(before) && s.steerDir == before.steerDir &&
                    s.shiftHeld == before.shiftHeld && s.bestTime == before.bestTime && s.hiScore == before.hiScore;
  if (!same) Fail("setc: the state changed");
  if (tk_.refreshCount != refreshesBefore) Fail(Got("setc", "frames shown", tk_.refreshCount - refreshesBefore, 0));
  // Catches drawing into the window that was never shown, which the refresh count would miss.
  if (!(game_.display.window == windowBefore)) Fail("setc: the window image changed");
  AfterEvent("setc");
}

}  // namespace slalom::fuzz
