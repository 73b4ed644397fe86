// A run, from ｽﾀｰﾄ to the result on the screen, as a sequence of steps that
// the shell takes from its own event loop: the 30 countdown frames, the
// race ticks, the one-second pause, the 125 wipe steps and the finish. After
// each step the run says what it waits for; the shell waits in its own way
// (a timer, the display's next frame, a plain sleep), lets its events run,
// and takes the next step. The game never runs the shell's events itself.
#pragma once

#include <cstdint>

namespace slalom {

struct Game;

// The work of a step.
enum class RunPhase {
  Idle,       // no run, or a step that only looked at the clock
  Countdown,  // one countdown frame
  Race,       // one race tick
  Wipe,       // one wipe step; the pause before the first
  Finish,     // score, records, result, menus
};

// What the run waits for before its next step.
enum class RunWait {
  None,          // no run in progress
  Now,           // nothing: let pending events run, then step
  Tick,          // the frame clock: step when the counter reads `at` or more
  DisplayFrame,  // the display's next frame
};

struct NextStep {
  RunWait wait = RunWait::None;
  uint64_t at = 0;  // Tick: the clock reading to look again at
  bool operator==(const NextStep&) const = default;
};

struct StepTaken {
  RunPhase did = RunPhase::Idle;
  NextStep next;
  bool operator==(const StepTaken&) const = default;
};

// Where a run stands; part of everything the window owns.
struct RunSteps {
  RunPhase phase = RunPhase::Idle;  // the work of the next step
  int ticksToWait = 0;              // frame-clock ticks before that work
  int wipeStep = 0;                 // the next wipe step, 0..124
};

// Sets up the run's first step: the first countdown frame, due at once.
void BeginSteps(Game& game);

// True from ｽﾀｰﾄ until the result is on the screen, unless the game ended.
bool RunInProgress(const Game& game);

// Takes the next step when it is due: the frame clock is read first, and a
// tick not yet due leaves everything but tickNow as it was. Returns what
// the step did and what the run waits for next.
StepTaken StepRun(Game& game);

}  // namespace slalom
