#include "display/RaceView.h"

#include <cmath>

#include "display/Hud.h"
#include "display/MapPanel.h"
#include "state/Numbers.h"

namespace slalom {

namespace {

constexpr int kRiderX = 214;
constexpr int kRiderY = 283;

// Flags of the gates from nextGate - 2 to nextGate + 5, in perspective: the
// eye sits 20 units behind the rider looking along the heading, 150 pixels
// to the unit of depth ratio.
void DrawFlags(const GameState& s, Display& d) {
  const int last = s.nextGate + 5;  // fixed when the loop starts
  for (int i = s.nextGate - 2; i <= last; ++i) {
    if (i + 1 > s.gateCount) break;
    if (i < 0) i = 0;
    const float dx = static_cast<int16_t>(s.gateX[i][s.courseNo] - s.posX);
    const float dy = static_cast<int16_t>(s.gateY[i][s.courseNo] - s.posY);
    const double cosH = s.cosTable[s.heading];
    const double sinH = s.sinTable[s.heading];
    const float lateral = StoreFloat(dx * cosH - dy * sinH);
    float depth = StoreFloat(dx * sinH + dy * cosH);
    // Keeps depth + 20 away from zero; such a gate projects far off the view.
    if (depth == -20.0f) depth = StoreFloat(-20.0 + 0.0001);
    const int colour = i % 2;
    const float sx = StoreFloat(lateral / (depth + 20.0) * 150 - colour * 16 + 250);
    const float sy = StoreFloat((static_cast<double>(depth) + 5) / (depth + 20.0) * 150);
    if (!(StoreFloat(std::fabs(sx - 242.0)) < 242.0f && StoreFloat(std::fabs(sy - 75.0)) < 75.0f)) {
      continue;
    }
    // A gate thousands of units straight ahead would round to size 10, one
    // past the smallest flag; it gets the smallest.
    int size = IntDiv(sy, 15);
    if (size > 9) size = 9;
    const int cellX = size * 16 + colour * 160;
    MaskedBlit(d.window, Nearest(sx), Nearest(304.0 - sy), d.picFlag, cellX, 16);
  }
}

// Pose cell from the keys alone: 144 upright, 72/0 right, 216/288 left.
int PoseX(const GameState& s) {
  const int m = s.shiftHeld == 1 ? 2 : 1;
  return 144 - s.steerDir * m * 72;
}

}  // namespace

void ComposeFrame(const GameState& s, Display& d) {
  BitBlt(d.window, 0, 0, 500, 400, d.picBack, 0, 0, RasterOp::Copy);
  DrawMapStep(s, d);
  DrawFlags(s, d);
  MaskedBlit(d.window, kRiderX, kRiderY, d.picChara, PoseX(s), 72);
  DrawHud(s, d);
}

void DrawFrame(Game& game) {
  ComposeFrame(game.state, game.display);
  game.toolkit.Refresh(game.display.window);
}

}  // namespace slalom
