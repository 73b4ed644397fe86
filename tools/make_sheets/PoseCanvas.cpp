/*
 * Rasterises a figure from a board, bars and balls into two parallel grids, one of colours and one
 * naming the part that drew each pixel. Shapes write through Put, which replaces both entries, so
 * whatever is drawn later lies in front. StampInto works on a copy: it first recolours isolated
 * shadow pixels, then writes the picture and derives the mask from both grids.
 */
#include "tools/make_sheets/PoseCanvas.h"

#include <algorithm>
#include <cmath>

namespace slalom::sheets {
namespace {

// Twice the signed area of the triangle o, a, p: its sign tells on which side of the line through
// o and a the point p lies, and zero means on the line.
double Cross(Point o, Point a, Point p) {
  return (a.x - o.x) * (p.y - o.y) - (a.y - o.y) * (p.x - o.x);
}

double DistanceToSegment(Point p, Point a, Point b) {
  const double vx = b.x - a.x, vy = b.y - a.y;
  const double len2 = vx * vx + vy * vy;
  // Position of p's projection along the segment, 0 at a and 1 at b. A segment of zero length
  // gives 0, which avoids dividing by zero and measures to a.
  double t = len2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * vx), p.y - (a.y + t * vy));
}

// Ordered 2 x 2 dither thresholds.
constexpr double kBayer[2][2] = {{0.125, 0.625}, {0.875, 0.375}};

// Light falls from the upper left: yellow highlights, light red body, dark
// red in the shade, mixed pixel by pixel.
uint8_t Shade(int x, int y, Point centre, double radius) {
  const double along = ((x - centre.x) * 0.6 + (y - centre.y) * 0.8) / radius;
  const double light = 0.5 - 0.5 * along;  // about 0 (shade) .. 1 (lit)
  // At light 0.8 the sum is 1.6 plus the threshold: 0.125 and 0.375 stay at level 1, 0.625 and
  // 0.875 reach level 2, so light red and yellow alternate as a checkerboard.
  const int level = static_cast<int>(std::floor(light * 2.0 + kBayer[y & 1][x & 1]));
  switch (std::clamp(level, 0, 2)) {
    case 0:
      return kRed;
    case 1:
      return kLightRed;
    default:
      return kYellow;
  }
}

bool IsDitherLight(uint8_t c) { return c == kLightRed || c == kYellow; }

}  // namespace

void PoseCanvas::Put(int x, int y, uint8_t colour, Part part) {
  // Clips here, so shapes may run over the edge of the cell.
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  colour_[y][x] = colour;
  part_[y][x] = part;
}

void PoseCanvas::Board(const std::array<Point, 4>& c) {
  // Orientation of the corner list, so "inside" is the same side of each edge.
  const double sign = Cross(c[0], c[1], c[2]) >= 0 ? 1.0 : -1.0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      bool inside = true;
      for (int i = 0; i < 4 && inside; ++i) {
        // One side for all four edges means inside only if the outline is convex. The small
        // tolerance keeps points on an edge in despite rounding.
        inside = sign * Cross(c[i], c[(i + 1) % 4], {double(x), double(y)}) >= -1e-9;
      }
      if (inside) Put(x, y, kWhite, Part::Board);
    }
  }
}

void PoseCanvas::Bar(Point a, Point b) {
  // The margin of 2 covers the bar's reach of 1.25 beyond its end points.
  const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x))) - 2;
  const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x))) + 2;
  const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y))) - 2;
  const int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y))) + 2;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      // 1.25 gives three pixels across a bar at any slant.
      if (DistanceToSegment({double(x), double(y)}, a, b) <= 1.25) Put(x, y, kRed, Part::Bar);
    }
  }
}

void PoseCanvas::BallPixel(int x, int y, Point centre, double radius) {
  Put(x, y, Shade(x, y, centre, radius), Part::Ball);
}

void PoseCanvas::Head(Point c) {
  const int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y);
  for (int dy = -4; dy <= 4; ++dy) {
    for (int dx = -4; dx <= 4; ++dx) {
      // The limit 20 keeps (4, 2) but drops (4, 3), so the outermost rows are five pixels wide.
      if (dx * dx + dy * dy <= 20) BallPixel(cx + dx, cy + dy, c, 4.5);
    }
  }
}

void PoseCanvas::Joint(Point c) {
  const int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y);
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      if (std::abs(dx) == 2 && std::abs(dy) == 2) continue;  // cut corners
      BallPixel(cx + dx, cy + dy, c, 2.5);
    }
  }
}

// A shade pixel with no lit neighbour would read as a piece of limb; lighten
// it so every ball pixel sits next to its dither.
void PoseCanvas::LightenLoneShadows() {
  // Changes go into a copy, so a pixel just lightened does not count as the lit neighbour of the
  // next one.
  auto copy = colour_;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (part_[y][x] != Part::Ball || colour_[y][x] != kRed) continue;
      bool lit = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= kWidth || ny >= kHeight) continue;
          lit = lit || (part_[ny][nx] == Part::Ball && IsDitherLight(colour_[ny][nx]));
        }
      }
      if (!lit) copy[y][x] = kYellow;
    }
  }
  colour_ = copy;
}

// Checks the pixel and its eight neighbours, which grows the mask diagonally too. A bar drawn over
// the board hides those board pixels here.
bool PoseCanvas::Ringed(int x, int y) const {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx, ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= kWidth || ny >= kHeight) continue;
      if (part_[ny][nx] == Part::Ball || part_[ny][nx] == Part::Board) return true;
    }
  }
  return false;
}

void PoseCanvas::StampInto(Surface& sheet, int cellX) const {
  PoseCanvas finished = *this;
  finished.LightenLoneShadows();
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t c = finished.colour_[y][x];
      sheet.Set(cellX + x, y, c);
      // The colour test covers the bars, which Ringed ignores. A ring pixel outside the figure is
      // black in both picture and mask.
      const bool covered = c != kBlack || finished.Ringed(x, y);
      sheet.Set(cellX + x, y + kHeight, covered ? kBlack : kBrightWhite);
    }
  }
}

}  // namespace slalom::sheets
