#include "display/MapPanel.h"

#include <cmath>

#include "state/Numbers.h"

namespace slalom {

namespace {

constexpr double kDotRadius = 5;

// One map pixel is four course units; X = 0 is column 70, Y = 0 row 380.
float MapX(double x) { return StoreFloat(x / 4 + 70); }
float MapY(double y) { return StoreFloat(380 - y / 4); }

}  // namespace

void DrawCourseMap(const GameState& s, Surface& picMap) {
  picMap.FillBox(0, 0, 139, 399, kBlack);
  picMap.FillBox(5, 5, 134, 394, kBrightWhite);
  for (int i = 0; i < s.gateCount; ++i) {
    const float x = MapX(s.gateX[i][s.courseNo]);
    const float y = MapY(s.gateY[i][s.courseNo]);
    // Blue dots for even gates, red for odd, as their flags.
    picMap.SetFillColour(static_cast<uint8_t>(kLightBlue + (i % 2) * 3));
    picMap.Circle(x, y, kDotRadius, kBlack);
  }
}

void DrawMapStep(const GameState& s, Display& d) {
  BitBlt(d.window, 500, 0, 140, 400, d.picMap, 0, 0, RasterOp::Copy);
  d.window.SetFillColour(kLightGreen);
  const float mx = StoreFloat(s.posX / 4.0);
  const float my = StoreFloat(380 - s.posY / 4.0);
  // Only the side is tested: 256 units or more off the centre line, no dot.
  if (std::fabs(mx) < 64.0f) d.window.Circle(mx + 570.0, my, kDotRadius, kBlack);
}

}  // namespace slalom
