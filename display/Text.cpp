#include "display/Text.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "assets/GlyphSet.h"

namespace slalom {

namespace {

using assets::GlyphFace;
using assets::GlyphMask;

// Sixteen pixels at once (one SSE2 register on x86-64), the block the
// glyph masks' rows are padded to.
constexpr int kBlock = 16;
typedef uint8_t Block __attribute__((vector_size(kBlock)));

constexpr char32_t kReplacement = 0xFFFD;

Block LoadBlock(const uint8_t* p) {
  Block v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Sets the masked pixels of one row to `colour`, a block at a time: the
// padding of the mask keeps whatever lies right of the glyph.
void PaintBlocks(uint8_t* d, const uint8_t* m, int stride, Block colours) {
  for (int k = 0; k < stride; k += kBlock) {
    const Block mask = LoadBlock(m + k);
    const Block pixels = LoadBlock(d + k);
    const Block out = pixels ^ ((pixels ^ colours) & mask);
    std::memcpy(d + k, &out, sizeof out);
  }
}

void PaintBytes(uint8_t* d, const uint8_t* m, int count, uint8_t colour) {
  for (int k = 0; k < count; ++k) d[k] = static_cast<uint8_t>((d[k] & ~m[k]) | (colour & m[k]));
}

// Sets the glyph's pixels of `dst` to `colour`, clipped to the surface.
void Paint(Surface& dst, int cellX, int cellY, const GlyphMask& g, const uint8_t* mask, uint8_t colour) {
  const int gx = cellX + g.left;
  const int gy = cellY + g.top;
  const int x0 = std::max(gx, 0);
  const int x1 = std::min(gx + g.width, dst.Width());
  const int y0 = std::max(gy, 0);
  const int y1 = std::min(gy + g.height, dst.Height());
  if (x0 >= x1 || y0 >= y1) return;
  // Whole padded rows fit inside the surface: paint by blocks.
  const bool byBlocks = x0 == gx && gx + g.stride <= dst.Width();
  const Block colours = Block{} + colour;
  // Rows stepped by hand: a byte store may alias anything, so reading the
  // surface's row or the glyph's stride inside the loop would reload them
  // for every row.
  const int stride = g.stride;
  const std::ptrdiff_t step = dst.Width();
  const uint8_t* m = mask + static_cast<std::size_t>(y0 - gy) * stride;
  uint8_t* row = dst.Row(y0);
  for (int y = y0; y < y1; ++y, m += stride, row += step) {
    if (byBlocks) {
      PaintBlocks(row + gx, m, stride, colours);
    } else {
      PaintBytes(row + x0, m + (x0 - gx), x1 - x0, colour);
    }
  }
}

}  // namespace

char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (extra == 0 || lead > 0xF4) return kReplacement;
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size()) return kReplacement;
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (next & 0x3F);
    ++i;
  }
  return cp;
}

Fonts::Fonts() : faces_(assets::GlyphFaces()) {}

const GlyphFace* Fonts::Face(int pixelSize) const {
  for (const GlyphFace& face : faces_) {
    if (face.pixelSize == pixelSize) return &face;
  }
  return nullptr;
}

const GlyphMask* Fonts::Find(const GlyphFace& face, char32_t c) {
  const auto it = std::lower_bound(face.glyphs.begin(), face.glyphs.end(), c,
                                   [](const GlyphMask& g, char32_t code) { return g.code < code; });
  return it != face.glyphs.end() && it->code == c ? &*it : nullptr;
}

const GlyphMask* Fonts::Find(int pixelSize, char32_t c) const {
  const GlyphFace* face = Face(pixelSize);
  return face != nullptr ? Find(*face, c) : nullptr;
}

void Fonts::Draw(Surface& dst, int x, int y, int pixelSize, uint8_t colour, std::string_view text) const {
  const GlyphFace* face = Face(pixelSize);
  if (face == nullptr) return;
  int pen = x;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = NextCodePoint(text, i);
    if (const GlyphMask* g = Find(*face, c)) Paint(dst, pen, y, *g, face->masks.data() + g->offset, colour);
    pen += assets::GlyphAdvance(c, pixelSize);
  }
}

int Fonts::TextWidth(std::string_view text, int pixelSize) {
  int width = 0;
  for (std::size_t i = 0; i < text.size();) width += assets::GlyphAdvance(NextCodePoint(text, i), pixelSize);
  return width;
}

}  // namespace slalom
