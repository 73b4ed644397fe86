/*
 * Builds the text of a C++ source file: for each face a pool of mask bytes and a table of glyphs
 * with offsets into it, then one table of all faces. AppendFace walks the glyphs twice, and the
 * offsets hold only while both passes keep the same order and AppendMask writes exactly Stride
 * times height bytes for each glyph. Array names carry the pixel size, so no two faces may share
 * one.
 */
#include "tools/make_glyphs/GlyphSource.h"

#include <cstdio>

namespace slalom::glyphs {

namespace {

// Writes at most three bytes, so `c` must not exceed U+FFFF. U+3042 becomes E3 81 82.
std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// "U+0041 A"; a backslash is named, since one ending a comment would
// splice the next line into it.
std::string Label(char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X ", static_cast<unsigned>(c));
  return code + (c == U'\\' ? std::string("backslash") : c == U' ' ? std::string("space") : Utf8(c));
}

// Width 16 stays 16, 17 becomes 32, and 0 stays 0.
int Stride(const RasterGlyph& g) { return (g.width + kMaskBlock - 1) / kMaskBlock * kMaskBlock; }

// One line per mask row: in a fixed-pitch editor the 0xFF columns show the
// glyph's shape.
void AppendMask(std::string& out, const RasterGlyph& g) {
  out += "    // " + Label(g.code) + "\n";
  for (int y = 0; y < g.height; ++y) {
    out += "    ";
    // The width test must come before Ink, which in a padding column would read the next row's
    // pixels or run past the end.
    for (int x = 0; x < Stride(g); ++x) out += x < g.width && g.Ink(x, y) ? "0xFF," : "0x00,";
    out += "\n";
  }
}

void AppendFace(std::string& out, const RasterFace& face) {
  const std::string size = std::to_string(face.pixelSize);
  out += "alignas(16) const uint8_t kMasks" + size + "[] = {\n";
  for (const RasterGlyph& g : face.glyphs) AppendMask(out, g);
  // Placed after the last mask, so it shifts no offset.
  out += "    0x00};  // keeps the pool from being empty\n\n";
  out += "const GlyphMask kGlyphs" + size + "[] = {\n";
  std::size_t offset = 0;
  for (const RasterGlyph& g : face.glyphs) {
    char line[128];
    std::snprintf(line, sizeof line, "    {0x%04X, %d, %d, %d, %d, %d, %zu},  // ", static_cast<unsigned>(g.code),
                  g.left, g.top, g.width, g.height, Stride(g), offset);
    out += line + Label(g.code) + "\n";
    // A glyph 17 wide and 10 high moves the next one on by 32 * 10 = 320 bytes; one without pixels
    // leaves the offset as it is.
    offset += static_cast<std::size_t>(Stride(g)) * g.height;
  }
  out += "};\n\n";
}

}  // namespace

std::string GlyphSource(std::span<const RasterFace> faces, const std::string& fontName) {
  std::string out =
      "// The game's glyphs, rendered from " + fontName +
      " by make_glyphs when the game is built;\n"
      "// edit tools/make_glyphs or assets/GlyphSet.h, not this.\n"
      "#include \"assets/GlyphData.h\"\n\n"
      "namespace slalom::assets {\n\nnamespace {\n\n";
  // The faces' arrays must be written before `kFaces`, whose rows name them.
  for (const RasterFace& face : faces) AppendFace(out, face);
  out += "const GlyphFace kFaces[] = {\n";
  for (const RasterFace& face : faces) {
    const std::string size = std::to_string(face.pixelSize);
    out += "    {" + size + ", kGlyphs" + size + ", kMasks" + size + "},\n";
  }
  // The unnamed namespace closes before GlyphFaces, which needs external linkage to be called from
  // other sources; the tables stay private to the generated file.
  out += "};\n\n}  // namespace\n\nstd::span<const GlyphFace> GlyphFaces() { return kFaces; }\n\n"
         "}  // namespace slalom::assets\n";
  return out;
}

}  // namespace slalom::glyphs
