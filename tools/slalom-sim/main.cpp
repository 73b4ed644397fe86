// slalom-sim: runs one course of the game headless with a scripted key
// sequence, prints every race tick as CSV and writes window images as PNG.
//
//   slalom-sim --course N [--keys SCRIPT] [--max-ticks T]
//              [--png-at TICK FILE]... [--png-goal FILE] [--png-hscore FILE]
//
// --help prints the usage. Bad arguments give one line on stderr and exit
// code 2; so does an image the run never reached (a tick after the goal, the
// goal or high-score screen of an unfinished run), found once the CSV has
// been printed, and a target that was replaced by something that is not a
// regular file during the run. An image or a CSV that cannot be written
// gives exit code 1. Either way no image is written at all. SIGINT or
// SIGTERM before the images are moved onto their targets leaves none
// either; one that comes while they are moved is held back until all are in
// place. Either way the program then ends by that signal.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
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

std::string CannotPrint(int error) {
  return std::string("cannot write the CSV to standard output") +
         (error != 0 ? std::string(": ") + std::strerror(error) : "");
}

// After the run: whether the CSV got out, then every image or none.
int Finish(const SimOutcome& outcome, PngOutputs& images, bool printed, int printError) {
  if (!images.WriteError().empty()) return Fail(images.WriteError(), kOutputFailed);
  if (auto missing = images.FirstMissing()) return Fail(*missing + ": " + HowTheRunEnded(outcome), kBadArguments);
  if (!printed) return Fail(CannotPrint(printError), kOutputFailed);
  std::string error;
  const InterruptsHeldBack heldBack;
  if (heldBack.Interrupted()) return 0;  // ended by the signal once it is let through
  switch (images.Commit(error)) {
    case PngOutputs::Moved::kAll: return 0;
    case PngOutputs::Moved::kTargetChanged: return Fail(error, kBadArguments);
    case PngOutputs::Moved::kFailed: return Fail(error, kOutputFailed);
  }
  return kOutputFailed;
}

// A standard stream the program was started without is opened on
// /dev/null, so that no file opened later takes its number and gets the
// CSV or the messages. True when standard output was one of them.
bool OpenMissingStreams() {
  bool noOutput = false;
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == 1) noOutput = true;
    const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) close(opened);
  }
  return noOutput;
}

}  // namespace

int main(int argc, char** argv) {
  // A reader that stops early (| head) must not kill the run before the
  // images are written: the failed writes are reported at the end instead.
  std::signal(SIGPIPE, SIG_IGN);
  const bool noOutput = OpenMissingStreams();
  const ParsedArgs parsed = ParseSimArgs(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options && parsed.help.empty()) return Fail(parsed.error, kBadArguments);
  if (noOutput) return Fail(CannotPrint(EBADF), kOutputFailed);
  if (!parsed.help.empty()) return std::fputs(parsed.help.c_str(), stdout) < 0 ? kOutputFailed : 0;
  const SimOptions& options = *parsed.options;
  CatchInterrupts();
  PngOutputs images(options);
  std::string error;
  if (!images.Check(error)) return Fail(error, kBadArguments);

  const SimOutcome outcome = RunSimulation(options, stdout, images);
  EndIfInterrupted(images);
  if (!outcome.stopped) PrintLastLine(outcome);
  errno = 0;
  const bool printed = std::fflush(stdout) == 0 && !std::ferror(stdout);
  const int printError = errno;
  EndIfInterrupted(images);
  const int code = Finish(outcome, images, printed, printError);
  EndIfInterrupted(images);
  return code;
}
