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

// Sets the masked pixels of one block to `colour`.
void PaintBlock(uint8_t* d, const uint8_t* m, Block colours) {
  const Block mask = LoadBlock(m);
  const Block pixels = LoadBlock(d);
  const Block out = pixels ^ ((pixels ^ colours) & mask);
  std::memcpy(d, &out, sizeof out);
}

// Sets the masked pixels of `rows` rows to `colour`, a block at a time: the
// padding of the mask keeps whatever lies right of the glyph. `Blocks` is
// the blocks in a mask row, or 0 for any number of them (`stride` bytes); a
// fixed count unrolls the row, so a row of the usual glyph is one block's
// work and the step to the next. Rows stepped by hand: a byte store may
// alias anything, so reading the surface's row or the glyph's stride inside
// the loop would reload them for every row.
template <int Blocks>
void PaintBlockRows(uint8_t* d, std::ptrdiff_t step, const uint8_t* m, int stride, int rows,
                    Block colours) {
  if constexpr (Blocks != 0) stride = Blocks * kBlock;
  for (int y = 0; y < rows; ++y, m += stride, d += step) {
    for (int k = 0; k < stride; k += kBlock) PaintBlock(d + k, m + k, colours);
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
  const int stride = g.stride;
  const std::ptrdiff_t step = dst.Width();
  const uint8_t* m = mask + static_cast<std::size_t>(y0 - gy) * stride;
  uint8_t* row = dst.DrawOver(x0, y0, x1, y1);
  const int rows = y1 - y0;
  // Whole padded rows fit inside the surface: paint by blocks.
  if (x0 == gx && gx + stride <= dst.Width()) {
    const Block colours = Block{} + colour;
    switch (stride) {
      case kBlock: return PaintBlockRows<1>(row + gx, step, m, stride, rows, colours);
      case 2 * kBlock: return PaintBlockRows<2>(row + gx, step, m, stride, rows, colours);
      case 3 * kBlock: return PaintBlockRows<3>(row + gx, step, m, stride, rows, colours);
      default: return PaintBlockRows<0>(row + gx, step, m, stride, rows, colours);
    }
  }
  for (int y = 0; y < rows; ++y, m += stride, row += step) {
    PaintBytes(row + x0, m + (x0 - gx), x1 - x0, colour);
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

Fonts::Fonts() : Fonts(assets::GlyphFaces()) {}

Fonts::Fonts(std::span<const GlyphFace> faces) {
  faces_.reserve(faces.size());
  for (const GlyphFace& face : faces) {
    IndexedFace& indexed = faces_.emplace_back(IndexedFace{&face, {}});
    for (char32_t c = 0; c < indexed.inked.size(); ++c) {
      const GlyphMask* g = Find(face, c);
      const auto mask = g != nullptr ? face.masks.subspan(g->offset, static_cast<std::size_t>(g->stride) * g->height)
                                     : std::span<const uint8_t>{};
      // A glyph without ink (the space) would change no pixel.
      indexed.inked[c] = std::any_of(mask.begin(), mask.end(), [](uint8_t m) { return m != 0; }) ? g : nullptr;
    }
  }
}

const Fonts::IndexedFace* Fonts::Face(int pixelSize) const {
  for (const IndexedFace& face : faces_) {
    if (face.face->pixelSize == pixelSize) return &face;
  }
  return nullptr;
}

const GlyphMask* Fonts::Find(const GlyphFace& face, char32_t c) {
  const auto it = std::lower_bound(face.glyphs.begin(), face.glyphs.end(), c,
                                   [](const GlyphMask& g, char32_t code) { return g.code < code; });
  return it != face.glyphs.end() && it->code == c ? &*it : nullptr;
}

const GlyphMask* Fonts::Find(int pixelSize, char32_t c) const {
  const IndexedFace* face = Face(pixelSize);
  return face != nullptr ? Find(*face->face, c) : nullptr;
}

void Fonts::Draw(Surface& dst, int x, int y, int pixelSize, uint8_t colour, std::string_view text) const {
  const IndexedFace* face = Face(pixelSize);
  if (face == nullptr) return;
  const uint8_t* masks = face->face->masks.data();
  int pen = x;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    char32_t c = byte;
    if (byte < 0x80) {
      ++i;  // ASCII, as the heads-up text is: no decoding
    } else {
      c = NextCodePoint(text, i);
    }
    if (const GlyphMask* g = Inked(*face, c)) Paint(dst, pen, y, *g, masks + g->offset, colour);
    pen += assets::GlyphAdvance(c, pixelSize);
  }
}

int Fonts::TextWidth(std::string_view text, int pixelSize) {
  int width = 0;
  for (std::size_t i = 0; i < text.size();) width += assets::GlyphAdvance(NextCodePoint(text, i), pixelSize);
  return width;
}

}  // namespace slalom
