/*
 * Drives a run from the caller's side: each step leaves in next_ the wait before the following
 * one, and held_ remembers the keys so that Hold delivers only changes.
 */
#include "shells/scripted/ScriptedRun.h"

#include "game/Handlers.h"
#include "shells/scripted/ScriptedToolkit.h"

namespace slalom {

ScriptedRun::ScriptedRun(Game& game) : game_(game) { OnMenuClick(game_, MenuItem::Start); }

RunPhase ScriptedRun::Next() const { return RunInProgress(game_) ? game_.run.phase : RunPhase::Idle; }

void ScriptedRun::Hold(HeldKeys keys) {
  ApplyKeyChanges(game_, held_, keys);
  held_ = keys;
}

RunPhase ScriptedRun::Step() {
  while (RunInProgress(game_)) {
    if (next_.wait == RunWait::Tick) game_.clock.SleepUntil(next_.at);
    const StepTaken step = StepRun(game_);
    next_ = step.next;
    if (step.did == RunPhase::Race) ++raceTicks_;
    // A step that did Idle is passed over, so one call may sleep and step several times.
    if (step.did != RunPhase::Idle) return step.did;
  }
  return RunPhase::Idle;
}

}  // namespace slalom
