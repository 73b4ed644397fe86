/*
 * Paints a rendered face as a grid of 16 columns, filled row by row in the face's glyph order.
 * GlyphSheet sizes the surface and DrawCell paints each cell from back to front: advance,
 * baseline, then ink.
 */
#include "tools/make_glyphs/GlyphSheet.h"

#include "assets/GlyphSet.h"

namespace slalom::glyphs {

namespace {

constexpr int kColumns = 16;
constexpr int kGap = 4;  // blank pixels between and around the cells

void DrawCell(Surface& sheet, int x0, int y0, int size, int ascender, const RasterGlyph& g) {
  const int advance = assets::GlyphAdvance(g.code, size);
  sheet.FillBox(x0, y0, x0 + advance - 1, y0 + size - 1, kWhite);
  if (ascender >= 0 && ascender < size) sheet.FillBox(x0, y0 + ascender, x0 + advance - 1, y0 + ascender, kLightCyan);
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      // Ink may reach outside its own cell, for instance with a negative `left`; only the sheet's
      // edges clip it.
      const int px = x0 + g.left + x, py = y0 + g.top + y;
      const bool inSheet = px >= 0 && py >= 0 && px < sheet.Width() && py < sheet.Height();
      if (inSheet && g.Ink(x, y)) sheet.Set(px, py, kBlack);
    }
  }
}

}  // namespace

Surface GlyphSheet(const RasterFace& face) {
  const int size = face.pixelSize;
  const int count = static_cast<int>(face.glyphs.size());
  // Rounds up, so 17 glyphs take 2 rows.
  const int rows = (count + kColumns - 1) / kColumns;
  const int pitch = size + kGap;
  // The extra gap gives the right and bottom edges a margin too: at size 40 the width is 4 + 16 *
  // 44 = 708.
  Surface sheet(kGap + kColumns * pitch, kGap + rows * pitch);
  sheet.FillBox(0, 0, sheet.Width() - 1, sheet.Height() - 1, kBrightWhite);
  for (int i = 0; i < count; ++i) {
    DrawCell(sheet, kGap + i % kColumns * pitch, kGap + i / kColumns * pitch, size, face.ascender, face.glyphs[i]);
  }
  return sheet;
}

}  // namespace slalom::glyphs
