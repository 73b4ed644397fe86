/*
 * Records SIGINT or SIGTERM in a flag to be polled, can end the program by that same signal, and
 * offers a scope that holds both back yet still sees a waiting one.
 */
#include "tools/slalom-sim/Interrupts.h"

#include <csignal>
#include <cstdlib>

namespace slalom::sim {

namespace {

// Zero means no signal so far; a later signal overwrites an earlier one.
volatile std::sig_atomic_t caught = 0;

void Note(int signal) { caught = signal; }

sigset_t InterruptSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

}  // namespace

void CatchInterrupts() {
  struct sigaction action {};
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a write blocked on a full pipe returns
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int InterruptSignal() { return caught; }

void EndByInterrupt() {
  const int signal = caught;
  // Without the default action restored, raise would only run Note again.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  std::_Exit(128 + signal);  // only if the signal did not end the program
}

InterruptsHeldBack::InterruptsHeldBack() {
  const sigset_t set = InterruptSet();
  sigprocmask(SIG_BLOCK, &set, nullptr);
}

bool InterruptsHeldBack::Interrupted() const {
  sigset_t pending;
  sigemptyset(&pending);
  sigpending(&pending);
  // A blocked signal stays pending and does not reach Note, so the flag alone would miss it.
  return caught != 0 || sigismember(&pending, SIGINT) == 1 || sigismember(&pending, SIGTERM) == 1;
}

InterruptsHeldBack::~InterruptsHeldBack() {
  const sigset_t set = InterruptSet();
  // A signal still pending is delivered now.
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace slalom::sim
