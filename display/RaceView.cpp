#include "display/RaceView.h"

#include <algorithm>
#include <cmath>

#include "display/Hud.h"
#include "display/MapPanel.h"
#include "state/Numbers.h"

namespace slalom {

namespace {

constexpr int kFlagW = 16;
constexpr int kSmallestFlag = 9;

// Where gate i's flag goes in the window, and which cell of the flag sheet.
struct FlagPlacement {
  bool shown = false;
  int x = 0;
  int y = 0;
  int cellX = 0;
};

// The eye sits 20 units behind the rider looking along the heading, with a
// scale of 150 pixels; the foot of a flag 5 units behind the rider lands on
// the bottom row and a far one on the horizon at row 250.
FlagPlacement PlaceFlag(const GameState& s, int i) {
  // Differences beyond 16 bits stick at the ends, so a rider who has glided
  // off for ever still sees every gate on its true side.
  const float dx = Saturate16(int64_t{s.gateX[i][s.courseNo]} - s.posX);
  const float dy = Saturate16(int64_t{s.gateY[i][s.courseNo]} - s.posY);
  const double cosH = s.cosTable[s.heading];
  const double sinH = s.sinTable[s.heading];
  const float lateral = StoreFloat(dx * cosH - dy * sinH);
  float depth = StoreFloat(dx * sinH + dy * cosH);
  // Keeps depth + 20 away from zero; such a gate projects far off the view.
  if (depth == -20.0f) depth = StoreFloat(-20.0 + 0.0001);
  const int colour = i % 2;  // even gates blue, odd gates red
  const float sx = StoreFloat(lateral / (depth + 20.0) * 150 - colour * kFlagW + 250);
  const float sy = StoreFloat((depth + 5.0) / (depth + 20.0) * 150);
  // Keeps the whole cell inside the race view: 0 < sx < 484, 0 < sy < 150.
  if (!(StoreFloat(std::fabs(sx - 242.0)) < 242.0f && StoreFloat(std::fabs(sy - 75.0)) < 75.0f)) {
    return {};
  }
  // Deliberate: sy is rounded (ties to even) before the division and the
  // corner is rounded, not truncated, as the original does: a gate level with
  // the rider (sy 37.5) gets size 38 \ 15 = 2 and row 266. A gate thousands
  // of units straight ahead would round to size 10, one past the smallest
  // flag; it gets the smallest.
  const int size = std::min(IntDiv(sy, 15), kSmallestFlag);
  return {true, Nearest(sx), Nearest(304.0 - sy), size * kFlagW + colour * 160};
}

// Deliberate: only gates nextGate - 2 to nextGate + 5 are drawn, as in the
// original, in increasing order, so a later gate covers an earlier one; the
// loop ends at the last gate of the course.
void DrawFlags(const GameState& s, Display& d) {
  const int last = s.nextGate + 5;  // fixed when the loop starts
  for (int i = s.nextGate - 2; i <= last; ++i) {
    if (i + 1 > s.gateCount) break;
    if (i < 0) i = 0;  // the loop goes on from gate 0, drawn once
    const FlagPlacement flag = PlaceFlag(s, i);
    if (flag.shown) MaskedBlit(d.window, flag.x, flag.y, d.picFlag, flag.cellX, kFlagW);
  }
}

}  // namespace

// From the keys alone, also when the physics refused the turn: 144 upright,
// 72/0 right, 216/288 left, without/with Shift.
int PoseCellX(const GameState& s) {
  const int m = s.shiftHeld == 1 ? 2 : 1;
  return 144 - s.steerDir * m * kPoseW;
}

void ComposeFrame(const GameState& s, Display& d) {
  BitBlt(d.window, 0, 0, 500, 400, d.picBack, 0, 0, RasterOp::Copy);
  DrawMapStep(s, d);
  DrawFlags(s, d);
  MaskedBlit(d.window, kRiderX, kRiderY, d.picChara, PoseCellX(s), kPoseW);
  DrawHud(s, d);
}

}  // namespace slalom
