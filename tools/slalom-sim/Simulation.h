// One scripted run of the game's own code on the scripted toolkit: Load,
// the course, start, the race with the script's keys, the goal and, when
// asked, the high-score screen. Every race tick is reported as a CSV row,
// and every window image is offered as soon as it is drawn.
#pragma once

#include <cstdint>
#include <cstdio>

#include "display/Surface.h"
#include "tools/slalom-sim/SimArgs.h"

namespace slalom::sim {

// Where the run's window images go.
class ImageSink {
 public:
  virtual ~ImageSink() = default;
  // The frame of race tick `tick` (0: the start line), for every tick.
  virtual void Frame(int tick, const Surface& window) = 0;
  virtual void Goal(const Surface& window) = 0;
  // Only when the options ask for the high-score screen.
  virtual void HighScores(const Surface& window) = 0;
  // Asked before every race tick: true ends the run at once.
  virtual bool StopRun() const = 0;
};

struct SimOutcome {
  bool reachedGoal = false;
  bool stopped = false;  // ended early because the sink asked for it
  long ticks = 0;  // race ticks taken
  int16_t raceTime = 0;
  int16_t missCount = 0;
  int16_t score = 0;
};

// Runs the options' course and script, writing the header and one row per
// race tick to `csv`. The last line (goal or unfinished) is the caller's.
SimOutcome RunSimulation(const SimOptions& options, std::FILE* csv, ImageSink& images);

}  // namespace slalom::sim
