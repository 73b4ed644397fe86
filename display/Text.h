// Text in the game's fixed-pitch Japanese font: IPAGothic's monochrome
// glyphs, rendered when the game is built (assets/GlyphData.h) and painted
// from their masks.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "assets/GlyphData.h"
#include "display/Surface.h"

namespace slalom {

class Fonts {
 public:
  Fonts();  // the glyphs built into the game
  // Other glyphs, which must outlive the fonts.
  explicit Fonts(std::span<const assets::GlyphFace> faces);

  // Draws UTF-8 `text` with its top-left corner at (x, y) in type of
  // `pixelSize` (40 or 80) and palette colour `colour`. Only glyph pixels
  // change. Every half-width character advances pixelSize / 2 and every
  // full-width one pixelSize; a character or size without a glyph advances
  // the same and leaves its cell blank.
  void Draw(Surface& dst, int x, int y, int pixelSize, uint8_t colour, std::string_view text) const;

  // Columns `text` takes in type of `pixelSize`: the sum of its advances.
  static int TextWidth(std::string_view text, int pixelSize);

  // The glyph of `c` in type of `pixelSize`, or null when there is none.
  const assets::GlyphMask* Find(int pixelSize, char32_t c) const;

 private:
  // A face with its ASCII glyphs looked up once, so that drawing the
  // heads-up text every frame needs no search for them.
  struct IndexedFace {
    const assets::GlyphFace* face;
    std::array<const assets::GlyphMask*, 0x80> inked;  // null: no glyph, or one without ink
  };

  const IndexedFace* Face(int pixelSize) const;
  static const assets::GlyphMask* Find(const assets::GlyphFace& face, char32_t c);
  // The glyph Draw paints for `c`: null when it would change nothing.
  static const assets::GlyphMask* Inked(const IndexedFace& face, char32_t c) {
    return c < 0x80 ? face.inked[c] : Find(*face.face, c);
  }

  std::vector<IndexedFace> faces_;
};

// Decodes the UTF-8 sequence at text[i] and moves i past it. A malformed
// or cut-off sequence reads as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i);

// Type size in pixels for a font size of `points`, on a screen of `twipsY`
// twips per pixel: twipsY * 2 points is 40-pixel type at any resolution.
constexpr int TypePixels(int points, int twipsY) { return points * 20 / twipsY; }

}  // namespace slalom
