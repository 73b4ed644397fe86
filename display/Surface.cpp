#include "display/Surface.h"

#include <algorithm>
#include <cstring>

#include "state/Numbers.h"

namespace slalom {

void Surface::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<std::size_t>(width_) * height_, kBlack);
}

void Surface::FillBox(double x1, double y1, double x2, double y2, uint8_t colour) {
  const int left = std::max(std::min(Nearest(x1), Nearest(x2)), 0);
  const int right = std::min(std::max(Nearest(x1), Nearest(x2)), width_ - 1);
  const int top = std::max(std::min(Nearest(y1), Nearest(y2)), 0);
  const int bottom = std::min(std::max(Nearest(y1), Nearest(y2)), height_ - 1);
  if (left > right || top > bottom) return;
  for (int y = top; y <= bottom; ++y) {
    std::memset(Row(y) + left, colour, static_cast<std::size_t>(right - left + 1));
  }
}

namespace {

// A pixel belongs to the disc when its distance from the centre is within
// r(r + 1) squared: radius 5 gives 11 pixels across a whole-pixel centre and
// 10 across a half-pixel one.
bool InDisc(int x, int y, double cx, double cy, double radius) {
  const double dx = x - cx;
  const double dy = y - cy;
  return dx * dx + dy * dy <= radius * (radius + 1.0);
}

}  // namespace

void Surface::Circle(double cx, double cy, double radius, uint8_t outline) {
  const int reach = static_cast<int>(radius) + 2;
  const int x0 = Nearest(cx) - reach, x1 = Nearest(cx) + reach;
  const int y0 = Nearest(cy) - reach, y1 = Nearest(cy) + reach;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (!Contains(x, y) || !InDisc(x, y, cx, cy, radius)) continue;
      const bool edge = !InDisc(x - 1, y, cx, cy, radius) || !InDisc(x + 1, y, cx, cy, radius) ||
                        !InDisc(x, y - 1, cx, cy, radius) || !InDisc(x, y + 1, cx, cy, radius);
      Set(x, y, edge ? outline : fillColour_);
    }
  }
}

void BitBlt(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
            RasterOp op) {
  // Clip the rectangle against the source and the destination.
  const int skipX = std::max({0, -dx, -sx});
  const int skipY = std::max({0, -dy, -sy});
  const int width = std::min({w, dst.Width() - dx, src.Width() - sx}) - skipX;
  const int height = std::min({h, dst.Height() - dy, src.Height() - sy}) - skipY;
  if (width <= 0 || height <= 0) return;
  for (int row = skipY; row < skipY + height; ++row) {
    uint8_t* d = dst.Row(dy + row) + dx + skipX;
    const uint8_t* s = src.Row(sy + row) + sx + skipX;
    switch (op) {
      case RasterOp::Copy:
        std::memcpy(d, s, static_cast<std::size_t>(width));
        break;
      case RasterOp::And:
        for (int i = 0; i < width; ++i) d[i] &= s[i];
        break;
      case RasterOp::Xor:
        for (int i = 0; i < width; ++i) d[i] ^= s[i];
        break;
    }
  }
}

void MaskedBlit(Surface& dst, int dx, int dy, const Surface& sheet, int cellX, int cellW) {
  BitBlt(dst, dx, dy, cellW, 96, sheet, cellX, 96, RasterOp::And);
  BitBlt(dst, dx, dy, cellW, 96, sheet, cellX, 0, RasterOp::Xor);
}

}  // namespace slalom
