// The rider sheet: five poses of a stick-figure snowboarder seen from behind.
#pragma once

#include <array>

#include "display/Surface.h"
#include "tools/make_sheets/PoseCanvas.h"

namespace slalom::sheets {

// A left and right joint; left and right as seen on screen, which from
// behind are also the rider's own.
struct Pair {
  Point left;
  Point right;
};

// Joint positions within the 72 x 96 pose cell.
struct Pose {
  Point head;
  Point neck;
  Pair shoulder, elbow, hand, hip, knee, foot;
  std::array<Point, 4> board;  // corners in order around it
};

// Cells 0-4: hard right, right, straight, left, hard left.
const std::array<Pose, 5>& RiderPoses();

// 360 x 192: the five poses with their masks below.
Surface BuildRiderSheet();

}  // namespace slalom::sheets
