#include "display/Surface.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "state/Numbers.h"

namespace slalom {

namespace {

// Rows of boxes drawn over this close together (in pixels) are noted as one.
constexpr int kMergeGap = 8;

std::atomic<uint64_t> lastStamp{0};

}  // namespace

void Surface::Resize(int width, int height) {
  Forget();
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<std::size_t>(width_) * height_, kBlack);
}

uint64_t Surface::ContentStamp() const {
  if (stamp_ == 0) stamp_ = lastStamp.fetch_add(1, std::memory_order_relaxed) + 1;
  return stamp_;
}

void Surface::Drawn(const Box& b) {
  stamp_ = 0;
  for (int k = 0; k < copiedCount_; ++k) {
    Copied& part = copied_[k];
    const Box hit{std::max(b.x0, part.box.x0), std::max(b.y0, part.box.y0), std::min(b.x1, part.box.x1),
                  std::min(b.y1, part.box.y1)};
    if (hit.x0 >= hit.x1 || hit.y0 >= hit.y1) continue;
    const auto join = [](Box& into, const Box& more) {
      into = {std::min(into.x0, more.x0), std::min(into.y0, more.y0), std::max(into.x1, more.x1),
              std::max(into.y1, more.y1)};
    };
    if (part.drawnCount > 0) {
      Box& last = part.drawn[part.drawnCount - 1];
      if (hit.y0 < last.y1 && last.y0 < hit.y1 && hit.x0 <= last.x1 + kMergeGap &&
          last.x0 <= hit.x1 + kMergeGap) {
        join(last, hit);
        continue;
      }
    }
    if (part.drawnCount == Copied::kMaxDrawn) {
      // No room to note it alone: one box around all that was drawn.
      for (int i = 1; i < part.drawnCount; ++i) join(part.drawn[0], part.drawn[i]);
      join(part.drawn[0], hit);
      part.drawnCount = 1;
      continue;
    }
    part.drawn[part.drawnCount++] = hit;
  }
}

uint8_t* Surface::DrawOver(int x0, int y0, int x1, int y1) {
  Drawn({x0, y0, x1, y1});
  return pixels_.data() + Index(0, y0);
}

void Surface::FillBox(double x1, double y1, double x2, double y2, uint8_t colour) {
  const int left = std::max(std::min(Nearest(x1), Nearest(x2)), 0);
  const int right = std::min(std::max(Nearest(x1), Nearest(x2)), width_ - 1);
  const int top = std::max(std::min(Nearest(y1), Nearest(y2)), 0);
  const int bottom = std::min(std::max(Nearest(y1), Nearest(y2)), height_ - 1);
  if (left > right || top > bottom) return;
  uint8_t* row = DrawOver(left, top, right + 1, bottom + 1) + left;
  if (left == right) {
    // A column (the goal's wipe): a store a row beats a call a row.
    for (int y = top; y <= bottom; ++y, row += width_) *row = colour;
    return;
  }
  for (int y = top; y <= bottom; ++y, row += width_) {
    std::memset(row, colour, static_cast<std::size_t>(right - left + 1));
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
  // Every pixel painted lies in the box of the runs' rows and reach.
  const int boxX0 = std::max(left, 0), boxX1 = std::min(right + 1, width_);
  const int boxY0 = std::max(top + 1, 0), boxY1 = std::min(top + runs - 1, height_);
  if (boxX0 >= boxX1 || boxY0 >= boxY1) return;
  DrawOver(boxX0, boxY0, boxX1, boxY1);
  for (int k = 1; k + 1 < runs; ++k) {
    const int y = top + k;
    if (y < 0 || y >= height_) continue;
    for (int x = std::max(lo[k], 0); x <= std::min(hi[k], width_ - 1); ++x) {
      const bool edge = x == lo[k] || x == hi[k] || x < lo[k - 1] || x > hi[k - 1] ||
                        x < lo[k + 1] || x > hi[k + 1];
      pixels_[Index(x, y)] = edge ? outline : fillColour_;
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

namespace {

void CopyRows(uint8_t* d, std::ptrdiff_t dStep, const uint8_t* s, std::ptrdiff_t sStep, int width,
              int height) {
  // Whole rows of two surfaces of one width lie end to end: one copy.
  if (width == dStep && width == sStep) {
    std::memcpy(d, s, static_cast<std::size_t>(width) * height);
    return;
  }
  for (int row = 0; row < height; ++row, d += dStep, s += sStep) {
    std::memcpy(d, s, static_cast<std::size_t>(width));
  }
}

}  // namespace

void BitBlt(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
            RasterOp op) {
  const Clip c = ClipBlit(dst, dx, dy, w, h, src, sx, sy);
  if (c.Empty()) return;
  // Row pointers stepped by hand: see MaskedBlit. One loop for each
  // operation, so that a row's work is the copy and the step alone.
  const std::ptrdiff_t dStep = dst.Width(), sStep = src.Width();
  const Surface::Box box{dx + c.skipX, dy + c.skipY, dx + c.skipX + c.width, dy + c.skipY + c.height};
  const int fromX = sx + c.skipX, fromY = sy + c.skipY;
  const uint8_t* s = src.Row(fromY) + fromX;
  const int width = c.width, height = c.height;
  if (op == RasterOp::Copy && &dst != &src) {
    const uint64_t source = src.ContentStamp();
    for (int k = 0; k < dst.copiedCount_; ++k) {
      Surface::Copied& part = dst.copied_[k];
      if (part.source != source || !(part.box == box) || part.fromX != fromX || part.fromY != fromY) continue;
      // This very part of the same content again: what is still there from
      // the last copy stays, what was drawn over it is copied again.
      const int count = part.drawnCount;
      if (count == 0) return;
      std::array<Surface::Box, Surface::Copied::kMaxDrawn> drawn;
      std::copy_n(part.drawn.begin(), count, drawn.begin());
      for (int i = 0; i < count; ++i) {
        const Surface::Box& b = drawn[i];
        uint8_t* d = dst.DrawOver(b.x0, b.y0, b.x1, b.y1) + b.x0;
        CopyRows(d, dStep, src.Row(fromY + b.y0 - box.y0) + fromX + (b.x0 - box.x0), sStep, b.x1 - b.x0,
                 b.y1 - b.y0);
      }
      part.drawnCount = 0;  // noted again by the copies themselves
      return;
    }
    uint8_t* d = dst.DrawOver(box.x0, box.y0, box.x1, box.y1) + box.x0;
    // Parts wholly inside this one are overwritten: they are copies no more.
    int kept = 0;
    for (int k = 0; k < dst.copiedCount_; ++k) {
      const Surface::Box& b = dst.copied_[k].box;
      if (b.x0 >= box.x0 && b.y0 >= box.y0 && b.x1 <= box.x1 && b.y1 <= box.y1) continue;
      if (kept != k) dst.copied_[kept] = dst.copied_[k];
      ++kept;
    }
    if (kept == Surface::kMaxCopied) {  // the oldest makes room
      std::move(dst.copied_.begin() + 1, dst.copied_.end(), dst.copied_.begin());
      --kept;
    }
    Surface::Copied& part = dst.copied_[kept];
    part.source = source;
    part.fromX = fromX;
    part.fromY = fromY;
    part.box = box;
    part.drawnCount = 0;
    dst.copiedCount_ = kept + 1;
    CopyRows(d, dStep, s, sStep, width, height);
    return;
  }
  uint8_t* d = dst.DrawOver(box.x0, box.y0, box.x1, box.y1) + box.x0;
  switch (op) {
    case RasterOp::Copy:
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
  const int x0 = dx + mask.skipX, y0 = dy + mask.skipY;
  uint8_t* d = dst.DrawOver(x0, y0, x0 + mask.width, y0 + mask.height) + x0;
  const uint8_t* m = sheet.Row(96 + mask.skipY) + cellX + mask.skipX;
  const uint8_t* s = sheet.Row(mask.skipY) + cellX + mask.skipX;
  const int width = mask.width;
  for (int row = 0; row < mask.height; ++row, d += dStep, m += sStep, s += sStep) {
    for (int i = 0; i < width; ++i) d[i] = static_cast<uint8_t>((d[i] & m[i]) ^ s[i]);
  }
}

}  // namespace slalom
