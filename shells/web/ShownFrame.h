// The drawing area as the page shows it: one RGBA pixel for each pixel of
// the window image, kept from refresh to refresh. A refresh converts only
// the pixels of its parts that changed since they were last shown, and
// says which few rectangles of the canvas now need uploading.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "display/Surface.h"
#include "game/Toolkit.h"

namespace slalom {

class ShownFrame {
 public:
  ShownFrame(int width, int height);

  // Takes the parts `changed` of `image` (the window image, of this size);
  // returns the rectangles whose pixels changed, covering every changed
  // pixel.
  std::span<const Rect> Refresh(const Surface& image, std::span<const Rect> changed);

  // width x height pixels of 4 bytes, R, G, B, A, row by row.
  const uint8_t* Rgba() const { return reinterpret_cast<const uint8_t*>(rgba_.data()); }

 private:
  struct Band {
    int left = 0;
    int right = -1;  // right < left: nothing changed
    int top = 0;
    int bottom = 0;
  };
  void TakeRow(const Surface& image, int y, int x0, int x1);

  int width_;
  int height_;
  std::vector<uint8_t> shown_;   // the palette index each pixel shows
  std::vector<uint32_t> rgba_;   // its colour, as the canvas takes it
  std::vector<Band> bands_;      // changed pixels, by band of rows
  std::vector<Rect> dirty_;
};

}  // namespace slalom
