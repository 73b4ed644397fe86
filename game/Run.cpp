#include "game/Run.h"

#include "game/Game.h"
#include "game/Goal.h"
#include "game/Race.h"
#include "display/Screens.h"
#include "simulation/FrameClock.h"

namespace slalom {

namespace {

// Looks at the clock for the ticks the next work waits for; true once all
// of them have passed.
bool TicksPassed(Game& game, NextStep& next) {
  // Between these looks nothing is drawn and no work is done: the pause.
  RunSteps& run = game.run;
  while (run.ticksToWait > 0) {
    const TickPoll poll = PollTick(game.state, game.clock);
    if (!poll.due) {
      next = {RunWait::Tick, poll.lookAgainAt};
      return false;
    }
    --run.ticksToWait;
  }
  return true;
}

void Work(Game& game) {
  RunSteps& run = game.run;
  switch (run.phase) {
    case RunPhase::Countdown:
      CountdownTick(game);
      run.ticksToWait = 1;
      if (game.state.countdown <= 0) run.phase = RunPhase::Race;
      break;
    case RunPhase::Race:
      RaceTick(game);
      run.ticksToWait = 1;
      if (RaceOver(game.state)) {
        // The last race tick's own wait, then the pause on its frame.
        ShowGoal(game);
        ++run.ticksToWait;
      }
      break;
    case RunPhase::Wipe:
      GoalWipeStep(game, run.wipeStep);
      if (++run.wipeStep == kWipeSteps) run.phase = RunPhase::Finish;
      break;
    case RunPhase::Finish:
      FinishGoal(game);
      run.phase = RunPhase::Idle;
      break;
    case RunPhase::Idle: break;
  }
}

// Countdown frames and race ticks begin by letting the events that came
// during the wait run: the keys pressed meanwhile steer this tick.
bool WorkOfATick(RunPhase phase) { return phase == RunPhase::Countdown || phase == RunPhase::Race; }

// What the next work waits for, once this step's work is done. The clock is
// read straight after the work, as a blocking wait would read it.
NextStep AfterWork(Game& game) {
  if (!RunInProgress(game)) return {};
  NextStep next;
  if (!TicksPassed(game, next)) return next;
  // A late tick is due at once. Each wipe step, and the result after the
  // last, is a display frame of its own.
  return {WorkOfATick(game.run.phase) ? RunWait::Now : RunWait::DisplayFrame};
}

}  // namespace

void BeginSteps(Game& game) { game.run = {RunPhase::Countdown, 0, 0}; }

bool RunInProgress(const Game& game) { return game.run.phase != RunPhase::Idle && !game.ended; }

StepTaken StepRun(Game& game) {
  if (!RunInProgress(game)) return {};
  if (game.run.ticksToWait > 0) {
    NextStep waiting;
    if (!TicksPassed(game, waiting)) return {RunPhase::Idle, waiting};
    if (WorkOfATick(game.run.phase)) return {RunPhase::Idle, {RunWait::Now}};
  }
  const RunPhase did = game.run.phase;
  Work(game);
  return {did, AfterWork(game)};
}

}  // namespace slalom
