// SIGINT and SIGTERM during a run: the handler only notes the signal, the
// run stops at its next tick, the program drops the images it holds and
// then ends by that signal as if it had not been caught.
#pragma once

namespace slalom::sim {

void CatchInterrupts();
// The signal caught so far, or 0.
int InterruptSignal();
// Ends the program by the caught signal.
[[noreturn]] void EndByInterrupt();

// Holds SIGINT and SIGTERM back while it lives, so that moving the images
// onto their targets is not cut off half way; a signal held back is noted
// when this ends.
class InterruptsHeldBack {
 public:
  InterruptsHeldBack();
  ~InterruptsHeldBack();
  InterruptsHeldBack(const InterruptsHeldBack&) = delete;
  InterruptsHeldBack& operator=(const InterruptsHeldBack&) = delete;
  // A signal caught already or waiting to be: then nothing is to be moved.
  bool Interrupted() const;
};

}  // namespace slalom::sim
