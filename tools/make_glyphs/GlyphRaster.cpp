/*
 * Opens a font with FreeType and turns code points into ink maps of one byte per pixel, placed
 * from the top of the text line. The constructor stores a failure in `error_` and throws nothing
 * itself, so callers must see Ok() before Render, which uses `face_` unchecked. Render sets the
 * size first, since RenderOne takes its metrics from the face, and one failed glyph discards the
 * whole result.
 */
#include "tools/make_glyphs/GlyphRaster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

namespace slalom::glyphs {

namespace {

bool Inked(const FT_Bitmap& bm, int row, int col) {
  // A negative pitch means the rows are stored bottom up: with 3 rows and pitch -2, row 0 starts
  // at byte 4 and row 2 at byte 0.
  const int pitch = bm.pitch;
  const unsigned char* line =
      pitch >= 0 ? bm.buffer + row * pitch : bm.buffer + (static_cast<int>(bm.rows) - 1 - row) * -pitch;
  // Eight pixels share a byte, leftmost in the highest bit: column 10 is bit 0x20 of byte 1.
  if (bm.pixel_mode == FT_PIXEL_MODE_MONO) return (line[col >> 3] & (0x80 >> (col & 7))) != 0;
  if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) return line[col] >= 128;
  return false;
}

// FreeType gives 64ths of a pixel; adding 32 rounds halves up, so 608 (9.5) becomes 10 and 607
// becomes 9.
int RoundPixels(FT_Pos pos26_6) { return static_cast<int>((pos26_6 + 32) >> 6); }

std::string Hex(char32_t code) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
  return text;
}

}  // namespace

FontFile::FontFile(const std::string& path) {
  if (FT_Init_FreeType(&library_) != 0) {
    library_ = nullptr;
    error_ = "FreeType cannot start";
  } else if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
    face_ = nullptr;
    error_ = "cannot open the font " + path;
  }
}

FontFile::~FontFile() {
  // The face goes first, because closing the library also frees the faces opened from it.
  if (face_ != nullptr) FT_Done_Face(face_);
  if (library_ != nullptr) FT_Done_FreeType(library_);
}

std::string FontFile::Family() const {
  return face_ != nullptr && face_->family_name != nullptr ? face_->family_name : "";
}

std::optional<RasterFace> FontFile::Render(int pixelSize, std::span<const char32_t> codes) {
  if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    error_ = "the font cannot be set to " + std::to_string(pixelSize) + " pixels";
    return std::nullopt;
  }
  RasterFace out{pixelSize, RoundPixels(face_->size->metrics.ascender), {}};
  for (char32_t code : codes) {
    auto glyph = RenderOne(code);
    if (!glyph) {
      error_ = "cannot render " + Hex(code) + " at " + std::to_string(pixelSize) + " pixels";
      return std::nullopt;
    }
    out.glyphs.push_back(std::move(*glyph));
  }
  return out;
}

// The baseline lies `ascender` rows below the top of the line.
std::optional<RasterGlyph> FontFile::RenderOne(char32_t code) {
  const FT_UInt index = FT_Get_Char_Index(face_, code);
  // Index 0 is the font's missing-glyph shape; refusing it keeps a placeholder from passing as the
  // character.
  if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_TARGET_MONO) != 0 ||
      FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_MONO) != 0) {
    return std::nullopt;
  }
  const FT_GlyphSlot slot = face_->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  const int ascender = RoundPixels(face_->size->metrics.ascender);
  // `bitmap_top` counts upward from the baseline: with ascender 35 and `bitmap_top` 30, the glyph
  // starts 5 rows down.
  RasterGlyph g{code, slot->bitmap_left, ascender - slot->bitmap_top, static_cast<int>(bm.width),
                static_cast<int>(bm.rows), {}};
  g.ink.resize(static_cast<std::size_t>(g.width) * g.height);
  for (int row = 0; row < g.height; ++row) {
    for (int col = 0; col < g.width; ++col) g.ink[static_cast<std::size_t>(row) * g.width + col] = Inked(bm, row, col);
  }
  return g;
}

}  // namespace slalom::glyphs
