// A drawing surface with a persistent image of palette indexes: the window's
// drawing area and the hidden surfaces all share it.
//
// A surface remembers the parts of it last copied whole from another
// surface (BitBlt's Copy) and what has been drawn over them since, so that
// copying the same part of an unchanged source again re-copies only what
// was drawn over: the race view puts its background under every frame,
// and most of it is still there from the frame before. The pixels are
// those of a full copy, always.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "display/Palette.h"

namespace slalom {

enum class RasterOp { Copy, And, Xor };

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height) { Resize(width, height); }

  // Sets the size in pixels; the image is cleared to black.
  void Resize(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  uint8_t At(int x, int y) const { return pixels_[Index(x, y)]; }
  void Set(int x, int y, uint8_t colour) {
    Forget();
    pixels_[Index(x, y)] = colour;
  }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  const uint8_t* Row(int y) const { return pixels_.data() + Index(0, y); }
  // For writing at once: the surface cannot tell what changes through it,
  // so it forgets every part it knew to be a copy.
  uint8_t* Row(int y) {
    Forget();
    return pixels_.data() + Index(0, y);
  }
  // For drawing code that knows what it changes: the pixels of the box
  // [x0, x1) x [y0, y1), which lies inside the surface, are about to be
  // drawn over; returns row y0 from x = 0, to be stepped by Width() and
  // written inside the box alone, at once.
  uint8_t* DrawOver(int x0, int y0, int x1, int y1);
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
  friend void BitBlt(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
                     RasterOp op);

  // [x0, x1) x [y0, y1) in this surface's pixels.
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const Box&) const = default;
  };
  // A part of this image that is a copy of a source's part, as that source
  // stood when its content had the stamp `source`, but for what has been
  // drawn over it since (boxes that may reach outside it).
  struct Copied {
    static constexpr int kMaxDrawn = 32;
    uint64_t source = 0;
    int fromX = 0, fromY = 0;  // the source pixel copied to box's top-left
    Box box;
    int drawnCount = 0;
    std::array<Box, kMaxDrawn> drawn;
  };
  static constexpr int kMaxCopied = 4;

  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
  // Unchanged since the last call: the same number, never given to other
  // content (of any surface).
  uint64_t ContentStamp() const;
  // The box is drawn over: every part copied that it meets notes it.
  void Drawn(const Box& box);
  // No part is known to be a copy any more.
  void Forget() {
    copiedCount_ = 0;
    stamp_ = 0;
  }

  int width_ = 0;
  int height_ = 0;
  uint8_t fillColour_ = kBlack;
  std::vector<uint8_t> pixels_;
  mutable uint64_t stamp_ = 0;  // 0: changed since stamped
  int copiedCount_ = 0;
  std::array<Copied, kMaxCopied> copied_;
};

// Copies a w x h rectangle of `src` at (sx, sy) to `dst` at (dx, dy),
// combining pixels by `op`. Clipped to both surfaces.
void BitBlt(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
            RasterOp op);

// Puts one sprite cell of a sheet on `dst`: AND of its mask (sheet rows
// 96-191), then XOR of its image (rows 0-95), both 96 rows high.
void MaskedBlit(Surface& dst, int dx, int dy, const Surface& sheet, int cellX, int cellW);

}  // namespace slalom
