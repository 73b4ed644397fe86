// slalom-sim: runs one course of the game headless with a scripted key
// sequence, prints every race tick as CSV and writes window images as PNG.
//
//   slalom-sim --course N [--keys SCRIPT] [--max-ticks T]
//              [--png-at TICK FILE]... [--png-goal FILE] [--png-hscore FILE]
//
// Bad arguments give one line on stderr and exit code 2. The images are
// written only after the run, all of them or none: an image the run never
// reached (a tick after the goal, the goal or high-score screen of an
// unfinished run) is an error that leaves no file behind.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/sim/PngFiles.h"
#include "tools/sim/SimArgs.h"
#include "tools/sim/Simulation.h"

namespace {

using slalom::Surface;
using namespace slalom::sim;

constexpr int kBadArguments = 2;

int Fail(const std::string& message) {
  std::fprintf(stderr, "slalom-sim: %s\n", message.c_str());
  return kBadArguments;
}

// The images in the order of SimOptions::OutputFiles, or the first one the
// run never reached.
bool CollectImages(const SimOptions& options, const SimOutcome& outcome,
                   std::vector<const Surface*>& images, std::string& error) {
  const std::string end = outcome.reachedGoal
                              ? "the run reached the goal at tick " + std::to_string(outcome.ticks)
                              : "the run stopped unfinished at tick " + std::to_string(outcome.ticks);
  for (const FrameShot& shot : options.frameShots) {
    auto frame = outcome.frames.find(shot.tick);
    if (frame == outcome.frames.end()) {
      error = "--png-at " + std::to_string(shot.tick) + ": " + end;
      return false;
    }
    images.push_back(&frame->second);
  }
  if (!options.goalFile.empty()) {
    if (!outcome.goalImage) return error = "--png-goal: " + end, false;
    images.push_back(&*outcome.goalImage);
  }
  if (!options.hscoreFile.empty()) {
    if (!outcome.hscoreImage) return error = "--png-hscore: " + end, false;
    images.push_back(&*outcome.hscoreImage);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const ParsedArgs parsed = ParseSimArgs(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) return Fail(parsed.error);
  const SimOptions& options = *parsed.options;
  std::string error;
  PngFiles files;
  if (!files.Reserve(options.OutputFiles(), error)) return Fail(error);

  const SimOutcome outcome = RunSimulation(options, stdout);
  if (outcome.reachedGoal) {
    std::printf("# goal raceTime=%d missCount=%d score=%d\n", outcome.raceTime,
                outcome.missCount, outcome.score);
  } else {
    std::printf("# unfinished\n");
  }
  std::fflush(stdout);

  std::vector<const Surface*> images;
  if (!CollectImages(options, outcome, images, error)) return Fail(error);
  if (!files.WriteAll(images, error)) return Fail(error);
  return 0;
}
