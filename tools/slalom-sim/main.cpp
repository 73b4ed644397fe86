// slalom-sim: runs one course of the game headless with a scripted key
// sequence, prints every race tick as CSV and writes window images as PNG.
//
//   slalom-sim --course N [--keys SCRIPT] [--max-ticks T]
//              [--png-at TICK FILE]... [--png-goal FILE] [--png-hscore FILE]
//
// Bad arguments give one line on stderr and exit code 2. The images are
// written only after the run, all of them or none: an image the run never
// reached (a tick after the goal, the goal or high-score screen of an
// unfinished run) is an error, found once the CSV has been printed, that
// writes no image at all.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/slalom-sim/PngFiles.h"
#include "tools/slalom-sim/SimArgs.h"
#include "tools/slalom-sim/Simulation.h"

namespace {

using namespace slalom::sim;

constexpr int kBadArguments = 2;
constexpr int kOutputFailed = 1;

int Fail(const std::string& message, int code = kBadArguments) {
  std::fprintf(stderr, "slalom-sim: %s\n", message.c_str());
  return code;
}

std::string HowTheRunEnded(const SimOutcome& outcome) {
  return (outcome.reachedGoal ? "the run reached the goal at tick "
                              : "the run stopped unfinished after tick ") +
         std::to_string(outcome.ticks);
}

// The images in command-line order of kind, or false with `error` naming
// the first one the run never reached.
bool CollectImages(const SimOptions& options, const SimOutcome& outcome,
                   std::vector<PngTarget>& images, std::string& error) {
  for (const FrameShot& shot : options.frameShots) {
    auto frame = outcome.frames.find(shot.tick);
    if (frame == outcome.frames.end()) {
      error = "--png-at " + std::to_string(shot.tick) + ": " + HowTheRunEnded(outcome);
      return false;
    }
    images.push_back({shot.file, &frame->second});
  }
  const struct {
    const std::string& file;
    const std::optional<slalom::Surface>& image;
    const char* option;
  } screens[] = {{options.goalFile, outcome.goalImage, "--png-goal"},
                 {options.hscoreFile, outcome.hscoreImage, "--png-hscore"}};
  for (const auto& screen : screens) {
    if (screen.file.empty()) continue;
    if (!screen.image) {
      error = std::string(screen.option) + ": " + HowTheRunEnded(outcome);
      return false;
    }
    images.push_back({screen.file, &*screen.image});
  }
  return true;
}

void PrintLastLine(const SimOutcome& outcome) {
  if (outcome.reachedGoal) {
    std::printf("# goal raceTime=%d missCount=%d score=%d\n", outcome.raceTime,
                outcome.missCount, outcome.score);
  } else {
    std::printf("# unfinished\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A reader that stops early (| head) must not kill the run before the
  // images are written: the failed writes are reported at the end instead.
  std::signal(SIGPIPE, SIG_IGN);
  const ParsedArgs parsed = ParseSimArgs(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) return Fail(parsed.error);
  const SimOptions& options = *parsed.options;
  std::string error;
  if (!CheckWritable(options.OutputFiles(), error)) return Fail(error);

  const SimOutcome outcome = RunSimulation(options, stdout);
  PrintLastLine(outcome);
  const bool printed = std::fflush(stdout) == 0 && !std::ferror(stdout);

  std::vector<PngTarget> images;
  if (!CollectImages(options, outcome, images, error)) return Fail(error);
  if (!WritePngs(images, error)) return Fail(error);
  if (!printed) return Fail("cannot write the CSV to standard output", kOutputFailed);
  return 0;
}
