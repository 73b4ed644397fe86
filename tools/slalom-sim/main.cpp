// slalom-sim: runs one course of the game headless with a scripted key
// sequence, prints every race tick as CSV and writes window images as PNG.
//
//   slalom-sim --course N [--keys SCRIPT] [--max-ticks T]
//              [--png-at TICK FILE]... [--png-goal FILE] [--png-hscore FILE]
//
// --help prints the usage. Bad arguments give one line on stderr and exit
// code 2; so does an image the run never reached (a tick after the goal, the
// goal or high-score screen of an unfinished run), found once the CSV has
// been printed. An image that cannot be written gives exit code 1. Either
// way no image is written at all, and SIGINT or SIGTERM leaves none either.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/slalom-sim/Interrupts.h"
#include "tools/slalom-sim/PngFiles.h"
#include "tools/slalom-sim/SimArgs.h"
#include "tools/slalom-sim/Simulation.h"

namespace {

using namespace slalom::sim;

constexpr int kBadArguments = 2;
constexpr int kOutputFailed = 1;

int Fail(const std::string& message, int code) {
  std::fprintf(stderr, "slalom-sim: %s\n", message.c_str());
  return code;
}

std::string HowTheRunEnded(const SimOutcome& outcome) {
  return (outcome.reachedGoal ? "the run reached the goal at tick "
                              : "the run stopped unfinished after tick ") +
         std::to_string(outcome.ticks);
}

void PrintLastLine(const SimOutcome& outcome) {
  if (outcome.reachedGoal) {
    std::printf("# goal raceTime=%d missCount=%d score=%d\n", outcome.raceTime,
                outcome.missCount, outcome.score);
  } else {
    std::printf("# unfinished\n");
  }
}

void EndIfInterrupted(PngOutputs& images) {
  if (InterruptSignal() == 0) return;
  images.Discard();
  EndByInterrupt();
}

// After the run: every image or none, then whether the CSV got out.
int Finish(const SimOutcome& outcome, PngOutputs& images, bool printed) {
  if (!images.WriteError().empty()) return Fail(images.WriteError(), kOutputFailed);
  if (auto missing = images.FirstMissing()) return Fail(*missing + ": " + HowTheRunEnded(outcome), kBadArguments);
  std::string error;
  {
    const InterruptsHeldBack heldBack;
    if (!images.Commit(error)) return Fail(error, kOutputFailed);
  }
  if (!printed) return Fail("cannot write the CSV to standard output", kOutputFailed);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A reader that stops early (| head) must not kill the run before the
  // images are written: the failed writes are reported at the end instead.
  std::signal(SIGPIPE, SIG_IGN);
  const ParsedArgs parsed = ParseSimArgs(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.help.empty()) return std::fputs(parsed.help.c_str(), stdout) < 0 ? kOutputFailed : 0;
  if (!parsed.options) return Fail(parsed.error, kBadArguments);
  const SimOptions& options = *parsed.options;
  CatchInterrupts();
  PngOutputs images(options);
  std::string error;
  if (!images.Check(error)) return Fail(error, kBadArguments);

  const SimOutcome outcome = RunSimulation(options, stdout, images);
  EndIfInterrupted(images);
  if (!outcome.stopped) PrintLastLine(outcome);
  const bool printed = std::fflush(stdout) == 0 && !std::ferror(stdout);
  const int code = Finish(outcome, images, printed);
  EndIfInterrupted(images);
  return code;
}
