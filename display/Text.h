// Text in the game's fixed-pitch Japanese font: monochrome glyphs from
// FreeType, found through fontconfig, cached per size and character.
#pragma once

#include <memory>
#include <string_view>

#include "display/Surface.h"

namespace slalom {

class Fonts {
 public:
  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Draws UTF-8 `text` with its top-left corner at (x, y) in type of
  // `pixelSize` (40 or 80) and palette colour `colour`. Only glyph pixels
  // change. Every half-width character advances pixelSize / 2 and every
  // full-width one pixelSize, whatever font was found.
  void Draw(Surface& dst, int x, int y, int pixelSize, uint8_t colour, std::string_view text);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Type size in pixels for a font size of `points`, on a screen of `twipsY`
// twips per pixel: twipsY * 2 points is 40-pixel type at any resolution.
constexpr int TypePixels(int points, int twipsY) { return points * 20 / twipsY; }

}  // namespace slalom
