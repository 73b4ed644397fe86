// One scripted run of the game's own code on the scripted toolkit: Load,
// the course, start, the race with the script's keys, the goal and, when
// asked, the high-score screen. Every race tick is reported as a CSV row.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>

#include "display/Surface.h"
#include "tools/slalom-sim/SimArgs.h"

namespace slalom::sim {

struct SimOutcome {
  bool reachedGoal = false;
  long ticks = 0;  // race ticks taken
  int16_t raceTime = 0;
  int16_t missCount = 0;
  int16_t score = 0;
  std::map<int, Surface> frames;  // window images of the asked ticks the run reached
  std::optional<Surface> goalImage;
  std::optional<Surface> hscoreImage;
};

// Runs the options' course and script, writing the header and one row per
// race tick to `csv`. The last line (goal or unfinished) is the caller's.
SimOutcome RunSimulation(const SimOptions& options, std::FILE* csv);

}  // namespace slalom::sim
