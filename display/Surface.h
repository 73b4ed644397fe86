// A drawing surface with a persistent image of palette indexes: the window's
// drawing area and the hidden surfaces all share it.
#pragma once

#include <cstdint>
#include <vector>

#include "display/Palette.h"

namespace slalom {

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height) { Resize(width, height); }

  // Sets the size in pixels; the image is cleared to black.
  void Resize(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  uint8_t At(int x, int y) const { return pixels_[Index(x, y)]; }
  void Set(int x, int y, uint8_t colour) { pixels_[Index(x, y)] = colour; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  const uint8_t* Row(int y) const { return pixels_.data() + Index(0, y); }
  uint8_t* Row(int y) { return pixels_.data() + Index(0, y); }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  // Two images are equal when their sizes and pixels are.
  bool operator==(const Surface& o) const {
    return width_ == o.width_ && height_ == o.height_ && pixels_ == o.pixels_;
  }

  // Filled box with both corners included, clipped to the surface.
  void FillBox(double x1, double y1, double x2, double y2, uint8_t colour);

  // Circle outlined one pixel wide in `outline`, filled with the fill colour.
  void SetFillColour(uint8_t colour) { fillColour_ = colour; }
  void Circle(double cx, double cy, double radius, uint8_t outline);

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

  int width_ = 0;
  int height_ = 0;
  uint8_t fillColour_ = kBlack;
  std::vector<uint8_t> pixels_;
};

enum class RasterOp { Copy, And, Xor };

// Copies a w x h rectangle of `src` at (sx, sy) to `dst` at (dx, dy),
// combining pixels by `op`. Clipped to both surfaces.
void BitBlt(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
            RasterOp op);

// Puts one sprite cell of a sheet on `dst`: AND of its mask (sheet rows
// 96-191), then XOR of its image (rows 0-95), both 96 rows high.
void MaskedBlit(Surface& dst, int dx, int dy, const Surface& sheet, int cellX, int cellW);

}  // namespace slalom
