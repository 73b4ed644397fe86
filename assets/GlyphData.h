// The game's glyphs, rendered from IPAGothic by tools/make_glyphs when the
// game is built (or taken from a native build's output: SLALOM_GLYPH_SOURCE),
// so the game needs no font library when it runs.
#pragma once

#include <cstdint>
#include <span>

namespace slalom::assets {

// One glyph's ink box: a byte mask (0x00 or 0xFF per pixel) in its face's
// mask pool, and where the box sits relative to the top-left corner of the
// character's cell. Mask rows are padded with 0x00 to whole 16-byte blocks so
// a row can be painted a block at a time.
struct GlyphMask {
  char32_t code;
  int16_t left;    // columns right of the pen
  int16_t top;     // rows below the top of the line
  int16_t width;
  int16_t height;
  int16_t stride;  // mask bytes per row, a multiple of 16
  uint32_t offset; // first mask byte in the pool
};

// Every glyph of one type size, sorted by code point.
struct GlyphFace {
  int pixelSize;
  std::span<const GlyphMask> glyphs;
  std::span<const uint8_t> masks;  // the pool of their masks
};

// One face for each of the sizes the game draws.
std::span<const GlyphFace> GlyphFaces();

}  // namespace slalom::assets
