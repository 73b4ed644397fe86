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

// The disc pixel by pixel, for radii too large for the runs below.
void PaintDiscByPixels(Surface& s, double cx, double cy, double radius, uint8_t outline,
                       uint8_t fill) {
  const int reach = static_cast<int>(radius) + 2;
  const int x0 = Nearest(cx) - reach, x1 = Nearest(cx) + reach;
  const int y0 = Nearest(cy) - reach, y1 = Nearest(cy) + reach;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (!s.Contains(x, y) || !InDisc(x, y, cx, cy, radius)) continue;
      const bool edge = !InDisc(x - 1, y, cx, cy, radius) || !InDisc(x + 1, y, cx, cy, radius) ||
                        !InDisc(x, y - 1, cx, cy, radius) || !InDisc(x, y + 1, cx, cy, radius);
      s.Set(x, y, edge ? outline : fill);
    }
  }
}

}  // namespace

// Each row of the disc is one run of pixels. A pixel is on the outline when
// it ends its run or lies outside the run of the row above or below: the
// same pixels as testing its four neighbours, with a handful of distance
// tests per row instead of five per pixel (the map's dot is drawn in every
// frame).
void Surface::Circle(double cx, double cy, double radius, uint8_t outline) {
  constexpr int kMaxRuns = 64;
  const int reach = static_cast<int>(radius) + 2;
  const int runs = 2 * reach + 3;  // one empty row above and below the box
  if (runs > kMaxRuns) return PaintDiscByPixels(*this, cx, cy, radius, outline, fillColour_);
  const int top = Nearest(cy) - reach - 1;
  const int left = Nearest(cx) - reach, right = Nearest(cx) + reach;
  int lo[kMaxRuns], hi[kMaxRuns];  // run of row top + k; empty when lo > hi
  for (int k = 0; k < runs; ++k) {
    lo[k] = left;
    hi[k] = right;
    while (lo[k] <= hi[k] && !InDisc(lo[k], top + k, cx, cy, radius)) ++lo[k];
    while (hi[k] >= lo[k] && !InDisc(hi[k], top + k, cx, cy, radius)) --hi[k];
  }
  for (int k = 1; k + 1 < runs; ++k) {
    const int y = top + k;
    if (y < 0 || y >= height_) continue;
    for (int x = std::max(lo[k], 0); x <= std::min(hi[k], width_ - 1); ++x) {
      const bool edge = x == lo[k] || x == hi[k] || x < lo[k - 1] || x > hi[k - 1] ||
                        x < lo[k + 1] || x > hi[k + 1];
      Set(x, y, edge ? outline : fillColour_);
    }
  }
}

namespace {

// The part of a w x h blit from `src` at (sx, sy) to `dst` at (dx, dy) that
// lies inside both surfaces, as offsets into the rectangle.
struct Clip {
  int skipX, skipY, width, height;
  bool operator==(const Clip&) const = default;
  bool Empty() const { return width <= 0 || height <= 0; }
};

Clip ClipBlit(const Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy) {
  const int skipX = std::max({0, -dx, -sx});
  const int skipY = std::max({0, -dy, -sy});
  return {skipX, skipY, std::min({w, dst.Width() - dx, src.Width() - sx}) - skipX,
          std::min({h, dst.Height() - dy, src.Height() - sy}) - skipY};
}

}  // namespace

void BitBlt(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
            RasterOp op) {
  const Clip c = ClipBlit(dst, dx, dy, w, h, src, sx, sy);
  if (c.Empty()) return;
  // Row pointers stepped by hand: see MaskedBlit. One loop for each
  // operation, so that a row's work is the copy and the step alone.
  const std::ptrdiff_t dStep = dst.Width(), sStep = src.Width();
  uint8_t* d = dst.Row(dy + c.skipY) + dx + c.skipX;
  const uint8_t* s = src.Row(sy + c.skipY) + sx + c.skipX;
  const int width = c.width, height = c.height;
  switch (op) {
    case RasterOp::Copy:
      // Whole rows of two surfaces of one width lie end to end: one copy.
      if (width == dStep && width == sStep && &dst != &src) {
        std::memcpy(d, s, static_cast<std::size_t>(width) * height);
        return;
      }
      for (int row = 0; row < height; ++row, d += dStep, s += sStep) {
        std::memcpy(d, s, static_cast<std::size_t>(width));
      }
      return;
    case RasterOp::And:
      for (int row = 0; row < height; ++row, d += dStep, s += sStep) {
        for (int i = 0; i < width; ++i) d[i] &= s[i];
      }
      return;
    case RasterOp::Xor:
      for (int row = 0; row < height; ++row, d += dStep, s += sStep) {
        for (int i = 0; i < width; ++i) d[i] ^= s[i];
      }
      return;
  }
}

void MaskedBlit(Surface& dst, int dx, int dy, const Surface& sheet, int cellX, int cellW) {
  const Clip mask = ClipBlit(dst, dx, dy, cellW, 96, sheet, cellX, 96);
  const Clip image = ClipBlit(dst, dx, dy, cellW, 96, sheet, cellX, 0);
  if (&dst == &sheet || !(mask == image)) {
    BitBlt(dst, dx, dy, cellW, 96, sheet, cellX, 96, RasterOp::And);
    BitBlt(dst, dx, dy, cellW, 96, sheet, cellX, 0, RasterOp::Xor);
    return;
  }
  // Both blits cover the same pixels, so each pixel can take its AND and
  // then its XOR in one pass: the same result at half the cost. The row
  // pointers are stepped by hand, since a byte store could alias anything
  // and would have the surfaces' fields reloaded for every row.
  if (mask.Empty()) return;
  const std::ptrdiff_t dStep = dst.Width(), sStep = sheet.Width();
  uint8_t* d = dst.Row(dy + mask.skipY) + dx + mask.skipX;
  const uint8_t* m = sheet.Row(96 + mask.skipY) + cellX + mask.skipX;
  const uint8_t* s = sheet.Row(mask.skipY) + cellX + mask.skipX;
  const int width = mask.width;
  for (int row = 0; row < mask.height; ++row, d += dStep, m += sStep, s += sStep) {
    for (int i = 0; i < width; ++i) d[i] = static_cast<uint8_t>((d[i] & m[i]) ^ s[i]);
  }
}

}  // namespace slalom
