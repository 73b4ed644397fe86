// Text in the game's fixed-pitch Japanese font: monochrome glyphs from
// FreeType, found through fontconfig, cached per size and character.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "display/Surface.h"

namespace slalom {

class Fonts {
 public:
  // Finds IPAGothic through fontconfig, else a Japanese monospace font,
  // else whatever font fontconfig offers.
  Fonts();
  // Uses the one font file given and searches for nothing; with a file that
  // cannot be opened there is no font and Draw draws nothing.
  explicit Fonts(const std::string& fontFile);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Draws UTF-8 `text` with its top-left corner at (x, y) in type of
  // `pixelSize` (40 or 80) and palette colour `colour`. Only glyph pixels
  // change. Every half-width character advances pixelSize / 2 and every
  // full-width one pixelSize, whatever font was found.
  void Draw(Surface& dst, int x, int y, int pixelSize, uint8_t colour, std::string_view text);

  // Columns `text` takes in type of `pixelSize`: the sum of its advances.
  static int TextWidth(std::string_view text, int pixelSize);
  // Single-byte characters of the Japanese code page: ASCII and the
  // half-width katakana U+FF61-U+FF9F.
  static bool IsHalfWidth(char32_t c) { return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F); }

  bool HasFont() const;
  const std::string& FontFile() const;  // empty when no font was found
  std::string FontFamily() const;       // the face's family name, or empty

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Type size in pixels for a font size of `points`, on a screen of `twipsY`
// twips per pixel: twipsY * 2 points is 40-pixel type at any resolution.
constexpr int TypePixels(int points, int twipsY) { return points * 20 / twipsY; }

}  // namespace slalom
