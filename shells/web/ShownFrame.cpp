#include "shells/web/ShownFrame.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "display/Palette.h"

namespace slalom {

namespace {

// Rows are gathered in bands of this height: a frame's changes become a few
// rectangles, not one per row.
constexpr int kBandRows = 8;
// Pixels compared at a time: one 64-bit word of palette indexes.
constexpr int kRun = 8;

// A palette index as the canvas's RGBA bytes in memory.
constexpr uint32_t CanvasColour(uint8_t index) {
  const uint32_t rgb = kPaletteRgb[index & 15];
  return 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

constexpr std::array<uint32_t, 16> kCanvasColours = [] {
  std::array<uint32_t, 16> colours{};
  for (int i = 0; i < 16; ++i) colours[i] = CanvasColour(static_cast<uint8_t>(i));
  return colours;
}();

uint64_t Word(const uint8_t* at) {
  uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// Whether n bytes are the same, four words at a time: most rows of a frame
// are as they were.
bool SameBytes(const uint8_t* a, const uint8_t* b, int n) {
  int i = 0;
  for (; i + 4 * kRun <= n; i += 4 * kRun) {
    const uint64_t differ = (Word(a + i) ^ Word(b + i)) | (Word(a + i + 8) ^ Word(b + i + 8)) |
                            (Word(a + i + 16) ^ Word(b + i + 16)) | (Word(a + i + 24) ^ Word(b + i + 24));
    if (differ != 0) return false;
  }
  return std::memcmp(a + i, b + i, n - i) == 0;
}

int Area(const Rect& r) { return r.width * r.height; }

Rect Union(const Rect& a, const Rect& b) {
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.width, b.x + b.width);
  const int bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

}  // namespace

ShownFrame::ShownFrame(int width, int height)
    : width_(width),
      height_(height),
      // Taken as white before the first refresh (index 0xFF reads as palette
      // 15, bright white): the first refresh puts every other pixel of the
      // title on the canvas again, over the same title the page painted
      // while the game loaded.
      shown_(static_cast<size_t>(width) * height, 0xFF),
      rgba_(static_cast<size_t>(width) * height, 0xFFFFFFFFu),
      bands_((height + kBandRows - 1) / kBandRows) {}

// Compares the row in runs of kRun pixels and converts the runs that differ.
void ShownFrame::TakeRow(const Surface& image, int y, int x0, int x1) {
  const uint8_t* from = image.Row(y);
  uint8_t* shown = shown_.data() + static_cast<size_t>(y) * width_;
  if (SameBytes(from + x0, shown + x0, x1 - x0)) return;
  uint32_t* rgba = rgba_.data() + static_cast<size_t>(y) * width_;
  int left = x1;
  int right = x0 - 1;
  for (int x = x0; x < x1; x += kRun) {
    const int n = std::min(kRun, x1 - x);
    if (n == kRun) {
      const uint64_t word = Word(from + x);
      if (word == Word(shown + x)) continue;
      for (int i = 0; i < kRun; ++i) rgba[x + i] = kCanvasColours[(word >> (8 * i)) & 15];
      std::memcpy(shown + x, &word, sizeof word);
    } else {
      if (std::memcmp(from + x, shown + x, n) == 0) continue;
      for (int i = x; i < x + n; ++i) rgba[i] = kCanvasColours[from[i] & 15];
      std::memcpy(shown + x, from + x, n);
    }
    left = std::min(left, x);
    right = x + n - 1;
  }
  if (right < left) return;
  Band& band = bands_[y / kBandRows];
  if (band.right < band.left) {
    band = {left, right, y, y};
  } else {
    band.left = std::min(band.left, left);
    band.right = std::max(band.right, right);
    band.top = std::min(band.top, y);
    band.bottom = std::max(band.bottom, y);
  }
}

// Each part on its own, so that parts apart (the wipe's two columns) stay
// apart; within a part, one rectangle for neighbouring bands, unless joining
// them would upload much that did not change.
std::span<const Rect> ShownFrame::Refresh(const Surface& image, std::span<const Rect> changed) {
  dirty_.clear();
  for (const Rect& part : changed) {
    const int x0 = std::max(part.x, 0);
    const int x1 = std::min(part.x + part.width, width_);
    const int y0 = std::max(part.y, 0);
    const int y1 = std::min(part.y + part.height, height_);
    for (int y = y0; y < y1 && x0 < x1; ++y) TakeRow(image, y, x0, x1);
    const size_t first = dirty_.size();
    for (Band& band : bands_) {
      if (band.right < band.left) continue;
      const Rect r{band.left, band.top, band.right - band.left + 1, band.bottom - band.top + 1};
      band = {};
      if (dirty_.size() > first) {
        Rect& last = dirty_.back();
        const Rect joined = Union(last, r);
        if (last.y + last.height + kBandRows > r.y && 2 * Area(joined) <= 3 * (Area(last) + Area(r))) {
          last = joined;
          continue;
        }
      }
      dirty_.push_back(r);
    }
  }
  return dirty_;
}

}  // namespace slalom
