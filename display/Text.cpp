#include "display/Text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

namespace slalom {

namespace {

// One rasterised glyph: a byte mask (0x00 or 0xFF per pixel) of its ink
// box, stored in the font's mask pool, and where that box sits relative to
// the top-left corner of the character's cell. Mask rows are padded with
// 0x00 to whole 16-byte blocks so a row can be painted a block at a time.
struct Glyph {
  int left = 0;  // columns right of the pen
  int top = 0;   // rows below the top of the line
  int width = 0;
  int height = 0;
  int stride = 0;          // mask bytes per row, a multiple of kBlock
  std::size_t offset = 0;  // first mask byte in the pool
};

// Sixteen pixels at once (one SSE2 register on x86-64).
constexpr int kBlock = 16;
typedef uint8_t Block __attribute__((vector_size(kBlock)));

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the UTF-8 sequence at text[i] and moves i past it. A malformed
// or cut-off sequence reads as U+FFFD.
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

int Advance(char32_t c, int pixelSize) { return Fonts::IsHalfWidth(c) ? pixelSize / 2 : pixelSize; }

// --- finding a font through fontconfig ---

struct FontLocation {
  std::string file;
  int index = 0;
};

const FcChar8* Fc(const char* s) { return reinterpret_cast<const FcChar8*>(s); }

bool HasFamily(FcPattern* font, const char* family) {
  FcChar8* name = nullptr;
  for (int k = 0; FcPatternGetString(font, FC_FAMILY, k, &name) == FcResultMatch; ++k) {
    if (FcStrCmpIgnoreCase(name, Fc(family)) == 0) return true;
  }
  return false;
}

bool HasLanguage(FcPattern* font, const char* lang) {
  FcLangSet* langs = nullptr;
  return FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
         FcLangSetHasLang(langs, Fc(lang)) != FcLangDifferentLang;
}

enum class Accept { Named, Japanese, Any };

// fontconfig's best match for `query`, if it is acceptable: a match of a
// family by name can be any other font when that family is not installed.
std::optional<FontLocation> Match(FcConfig* config, const char* query, Accept accept) {
  FcPattern* pattern = FcNameParse(Fc(query));
  if (pattern == nullptr) return std::nullopt;
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (font == nullptr) return std::nullopt;
  std::optional<FontLocation> found;
  FcChar8* file = nullptr;
  const bool ok = accept == Accept::Any || (accept == Accept::Named && HasFamily(font, query)) ||
                  (accept == Accept::Japanese && HasLanguage(font, "ja"));
  if (ok && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
    found = FontLocation{reinterpret_cast<const char*>(file), 0};
    FcPatternGetInteger(font, FC_INDEX, 0, &found->index);
  }
  FcPatternDestroy(font);
  return found;
}

// A configuration of our own, dropped after the search: fontconfig's
// process-wide default one is never freed.
std::vector<FontLocation> Candidates() {
  const struct { const char* query; Accept accept; } queries[] = {
      {"IPAGothic", Accept::Named}, {"monospace:lang=ja", Accept::Japanese}, {"", Accept::Any}};
  std::vector<FontLocation> out;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return out;
  for (const auto& q : queries) {
    if (auto found = Match(config, q.query, q.accept)) out.push_back(*found);
  }
  FcConfigDestroy(config);
  return out;
}

// --- reading FreeType bitmaps ---

bool Ink(const FT_Bitmap& bm, int row, int col) {
  const int pitch = bm.pitch;
  const unsigned char* line =
      pitch >= 0 ? bm.buffer + row * pitch : bm.buffer + (static_cast<int>(bm.rows) - 1 - row) * -pitch;
  if (bm.pixel_mode == FT_PIXEL_MODE_MONO) return (line[col >> 3] & (0x80 >> (col & 7))) != 0;
  if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) return line[col] >= 128;
  return false;
}

int RoundPixels(FT_Pos pos26_6) { return static_cast<int>((pos26_6 + 32) >> 6); }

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
void Paint(Surface& dst, int cellX, int cellY, const Glyph& g, const uint8_t* mask, uint8_t colour) {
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

struct Fonts::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::string file;
  int faceSize = 0;  // pixel size the face is currently set to
  std::unordered_map<uint64_t, Glyph> glyphs;
  std::vector<uint8_t> masks;  // every cached glyph's mask, back to back

  Impl() {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  ~Impl() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  bool Open(const std::string& path, int index) {
    if (library == nullptr || FT_New_Face(library, path.c_str(), index, &face) != 0) {
      face = nullptr;
      return false;
    }
    file = path;
    return true;
  }

  const Glyph& Get(int pixelSize, char32_t c) {
    const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | c;
    auto it = glyphs.find(key);
    if (it == glyphs.end()) it = glyphs.emplace(key, Rasterise(pixelSize, c)).first;
    return it->second;
  }

  // A control character, a size the font cannot take or a glyph that
  // fails to load leaves an empty glyph: the cell stays blank.
  Glyph Rasterise(int pixelSize, char32_t c) {
    if (c < 0x20 || c == 0x7F) return {};
    if (faceSize != pixelSize) {
      if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return {};
      faceSize = pixelSize;
    }
    const FT_UInt index = FT_Get_Char_Index(face, c);
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) {
      return {};
    }
    return Store(face->glyph, RoundPixels(face->size->metrics.ascender));
  }

  // The baseline lies `ascender` rows below the top of the line.
  Glyph Store(FT_GlyphSlot slot, int ascender) {
    const FT_Bitmap& bm = slot->bitmap;
    const int width = static_cast<int>(bm.width);
    const int stride = (width + kBlock - 1) / kBlock * kBlock;
    Glyph g{slot->bitmap_left, ascender - slot->bitmap_top, width, static_cast<int>(bm.rows), stride,
            masks.size()};
    masks.resize(masks.size() + static_cast<std::size_t>(stride) * g.height, 0x00);
    uint8_t* out = masks.data() + g.offset;
    for (int row = 0; row < g.height; ++row, out += stride) {
      for (int col = 0; col < width; ++col) out[col] = Ink(bm, row, col) ? 0xFF : 0x00;
    }
    return g;
  }
};

Fonts::Fonts() : impl_(std::make_unique<Impl>()) {
  for (const FontLocation& font : Candidates()) {
    if (impl_->Open(font.file, font.index)) break;
  }
}

Fonts::Fonts(const std::string& fontFile) : impl_(std::make_unique<Impl>()) { impl_->Open(fontFile, 0); }

Fonts::~Fonts() = default;

void Fonts::Draw(Surface& dst, int x, int y, int pixelSize, uint8_t colour, std::string_view text) {
  if (impl_->face == nullptr || pixelSize <= 0) return;
  int pen = x;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = NextCodePoint(text, i);
    const Glyph& g = impl_->Get(pixelSize, c);
    Paint(dst, pen, y, g, impl_->masks.data() + g.offset, colour);
    pen += Advance(c, pixelSize);
  }
}

int Fonts::TextWidth(std::string_view text, int pixelSize) {
  int width = 0;
  for (std::size_t i = 0; i < text.size();) width += Advance(NextCodePoint(text, i), pixelSize);
  return width;
}

bool Fonts::HasFont() const { return impl_->face != nullptr; }

const std::string& Fonts::FontFile() const { return impl_->file; }

std::string Fonts::FontFamily() const {
  return impl_->face != nullptr && impl_->face->family_name != nullptr ? impl_->face->family_name : "";
}

}  // namespace slalom
