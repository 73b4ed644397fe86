/*
 * Tests a game state and a shell's menus against fixed rules, handing `fail` one line of text for
 * each break it finds. A broken rule doesn't stop the checks after it, so one call can report
 * several breaks. Nothing is remembered here between calls: the caller keeps `lastNextGate` and
 * passes it back, which lets gate progress be compared from one moment to the next.
 */
#include "tools/fuzz/ShownRules.h"

#include <cmath>

namespace slalom::fuzz {

namespace {

constexpr int kCycle = 30000;
constexpr MenuItem kLockedInRun[] = {MenuItem::Start, MenuItem::HighScore, MenuItem::SetC};

// The gap is 25 to 47: headings 24 and 48 pass, while 25, 47 and 72 are reported.
bool Reachable(int heading) { return (heading >= 0 && heading <= 24) || (heading >= 48 && heading <= 71); }

// Indexed by the enumerator's value, so the names must stay in MenuItem's order and a new item
// needs its name here.
const char* ItemName(MenuItem item) {
  static const char* const names[] = {"start",  "hscore", "end",    "setc",   "course(0)",
                                      "course(1)", "course(2)", "course(3)", "course(4)", "course(5)"};
  return names[static_cast<int>(item)];
}

}  // namespace

std::string Got(const std::string& moment, const char* rule, long got, long want) {
  return moment + ": " + rule + " (got " + std::to_string(got) + ", want " + std::to_string(want) + ")";
}

void CheckShownMenus(const std::string& moment, const ShownMenus& menus, const GameState& s, bool inRun,
                     const Report& fail) {
  int checked = 0;
  // The count alone would accept one tick on the wrong course, and the courseNo test alone an
  // extra tick beside the right one.
  for (int c = 0; c < kCourses; ++c) checked += menus.checked(CourseItem(c)) ? 1 : 0;
  if (checked != 1) fail(Got(moment, "course items checked", checked, 1));
  if (!menus.checked(CourseItem(s.courseNo))) fail(Got(moment, "the checked item is courseNo's", -1, s.courseNo));
  for (const MenuItem item : kLockedInRun) {
    // Enabled must be the opposite of `inRun`, so equal values are the break in both directions.
    if (menus.enabled(item) == inRun) {
      fail(moment + ": " + ItemName(item) + (inRun ? " enabled in a run" : " disabled outside a run"));
    }
  }
  if (!menus.enabled(MenuItem::End)) fail(moment + ": end disabled");
}

void CheckRunState(const std::string& moment, const GameState& s, bool inRun, int16_t& lastNextGate,
                   const Report& fail) {
  if (!Reachable(s.heading)) fail(Got(moment, "heading outside 0..24 and 48..71", s.heading, 0));
  if (s.nextGate < 0 || s.nextGate > s.gateCount) fail(Got(moment, "nextGate beyond gateCount", s.nextGate, s.gateCount));
  if (s.missCount < 0 || s.missCount > s.nextGate) fail(Got(moment, "missCount beyond the judged gates", s.missCount, s.nextGate));
  if (s.steerDir < -1 || s.steerDir > 1) fail(Got(moment, "steerDir outside -1..1", s.steerDir, 0));
  if (s.shiftHeld < 0 || s.shiftHeld > 1) fail(Got(moment, "shiftHeld outside 0..1", s.shiftHeld, 0));
  if (!inRun) return;  // gateCount is only set once a course is chosen or a run starts
  if (s.gateCount != s.courseGates[s.courseNo]) fail(Got(moment, "gateCount", s.gateCount, s.courseGates[s.courseNo]));
  if (s.nextGate < lastNextGate) fail(Got(moment, "nextGate went back within a run", s.nextGate, lastNextGate));
  // Moves on even after a reported drop, so a fall from 5 to 3 is reported once and not again at
  // each later check.
  lastNextGate = s.nextGate;
  if (s.tickDue < 0 || s.tickDue >= kCycle) fail(Got(moment, "tickDue outside 0..29999", s.tickDue, 0));
  if (s.tickNow < 0 || s.tickNow >= kCycle) fail(Got(moment, "tickNow outside 0..29999", s.tickNow, 0));
  for (const float f : {s.accX, s.accY, s.velX, s.velY, s.speed}) {
    // Returns at the first bad float, so a motion full of NaNs gives one report; a check added
    // below this loop would be skipped.
    if (!std::isfinite(f)) return fail(moment + ": a float of the motion is not finite");
  }
}

}  // namespace slalom::fuzz
