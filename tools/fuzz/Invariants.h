// Rules the game keeps whatever the player does, checked from outside at
// every moment the scripted toolkit gives: the start of each tick (a pump),
// each refresh, and right before and after each event handler. The rules
// every shell shows alike are in ShownRules.h.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "game/Game.h"
#include "shells/scripted/ScriptedToolkit.h"
#include "tools/fuzz/ShownRules.h"

namespace slalom::fuzz {

// The fields no key, focus or high-score event may touch.
struct RunFields {
  int16_t courseNo, posX, posY, heading, raceTime, nextGate, missCount, countdown, tickDue;
  uint32_t velX, velY, speed;  // bit patterns, so NaN compares equal to itself
  bool operator==(const RunFields&) const = default;
};
RunFields RunFieldsOf(const GameState& s);

class InvariantChecker {
 public:
  InvariantChecker(const Game& game, const ScriptedToolkit& tk, Report report);

  // Takes the records as they stand, once Load has set them.
  void Baseline();

  // The start handler was entered; it has returned.
  void RunStarted();
  enum class Outcome { Goal, Quit };
  Outcome RunEnded();
  bool InRun() const { return inRun_; }
  // In a run with every gate judged: the last frame or the goal sequence.
  bool PastLastGate() const;
  int RaceTicks() const { return raceTicks_; }

  void AtPump();
  void AtRefresh();
  // Right before an event posted when the toolkit had pumped `postedAtPump`
  // times; right after it, with a name for the report.
  void BeforeEvent(int postedAtPump);
  void AfterEvent(const char* what);

  // What the single events must have done, given the state before them.
  void AfterKey(bool down, int keyCode, const GameState& before);
  void AfterKeyboardLost(const GameState& before);
  void AfterCourseClick(int course, bool clickable, const GameState& before);
  // hscore: it may draw, but touches no run state.
  void AfterHarmlessClick(const char* what, const GameState& before);
  // setc only opens its menu: nothing at all changes, nothing is drawn.
  void AfterSetcClick(const GameState& before, int refreshesBefore, const Surface& windowBefore);

  void Fail(const std::string& what) const { report_(what); }

 private:
  void CheckState(const std::string& moment);
  void CheckMenus(const std::string& moment);
  void CheckRun(const std::string& moment);
  void CheckRecordsKept(const std::string& moment);
  void CheckSteeringUsed();
  void CheckResetForTheRun();
  void CheckGoal();

  const Game& game_;
  const ScriptedToolkit& tk_;
  Report report_;
  bool inRun_ = false;
  int pumpsInRun_ = 0;
  int raceTicks_ = 0;
  int refreshAtPump_ = -1;
  int16_t lastNextGate_ = 0;
  int16_t lastDue_ = 0;
  // At the last tick start, before the tick's physics.
  int16_t headingAtPump_ = 0;
  int16_t glideAtPump_ = 0;
  std::array<int16_t, kCourses> bestTime_ = {};
  std::array<int16_t, kCourses> hiScore_ = {};
};

}  // namespace slalom::fuzz
