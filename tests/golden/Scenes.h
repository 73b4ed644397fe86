// The golden frames: moments of real runs, each rendered by the game's own
// code on the scripted toolkit and compared pixel for pixel with a stored
// PNG. make_goldens writes the PNGs; golden_frames_test compares.
#pragma once

#include <span>
#include <string>

#include "display/Surface.h"

namespace slalom::golden {

// Which frame of the run a scene shows.
enum class Moment {
  CourseChosen,  // the frame drawn when the course is chosen
  Countdown,     // the countdown frame drawn with countdown = value
  RaceTick,      // the frame of race tick value (1, 2, ...)
};

struct Scene {
  const char* name;  // the PNG is <name>.png
  int course;        // 1..6, as in the course menu
  // Keys held during the race, one character per tick as for slalom-sim:
  // '.' none, 'r' Right, 'R' Right+Shift, 'l' Left, 'L' Left+Shift,
  // 's' Shift alone; none after the end of the script.
  const char* keys;
  Moment moment;
  int value;
};

std::span<const Scene> Scenes();

// The window image of the scene's moment.
Surface Render(const Scene& scene);

}  // namespace slalom::golden
