// The characters the game ever draws and the sizes it draws them in:
// printable ASCII and the full-width characters of the title, in 40- and
// 80-pixel type. tools/make_glyphs renders exactly these.
#pragma once

#include <algorithm>
#include <array>

namespace slalom::assets {

inline constexpr int kGlyphPixelSizes[] = {40, 80};

inline constexpr char32_t kFirstAsciiGlyph = 0x20;  // space
inline constexpr char32_t kLastAsciiGlyph = 0x7E;   // tilde
inline constexpr int kAsciiGlyphCount = kLastAsciiGlyph - kFirstAsciiGlyph + 1;
// Each distinct character of the title ザンバロだ！！.
inline constexpr char32_t kTitleGlyphs[] = {U'ザ', U'ン', U'バ', U'ロ', U'だ', U'！'};

inline constexpr int kGlyphCount = kAsciiGlyphCount + static_cast<int>(std::size(kTitleGlyphs));

// Single-byte characters of the Japanese code page: ASCII and the
// half-width katakana U+FF61-U+FF9F.
constexpr bool IsHalfWidth(char32_t c) { return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F); }

// Deliberate: every character advances by a fixed half or whole em, whatever
// its font's own advance.
constexpr int GlyphAdvance(char32_t c, int pixelSize) { return IsHalfWidth(c) ? pixelSize / 2 : pixelSize; }

// The whole set, sorted by code point so a glyph can be found by bisection.
constexpr std::array<char32_t, kGlyphCount> GlyphSet() {
  std::array<char32_t, kGlyphCount> set{};
  for (int i = 0; i < kAsciiGlyphCount; ++i) set[i] = kFirstAsciiGlyph + i;
  std::copy(std::begin(kTitleGlyphs), std::end(kTitleGlyphs), set.begin() + kAsciiGlyphCount);
  std::sort(set.begin(), set.end());
  return set;
}

}  // namespace slalom::assets
