// Monochrome glyphs from a font file through FreeType, rendered the way the
// game has always drawn its text: hinted for monochrome, the baseline at the
// face's rounded ascender below the top of the line.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace slalom::glyphs {

struct RasterGlyph {
  char32_t code = 0;
  int left = 0;  // columns right of the pen
  int top = 0;   // rows below the top of the line
  int width = 0;
  int height = 0;
  std::vector<uint8_t> ink;  // width x height, row by row, 1 where inked

  bool Ink(int x, int y) const { return ink[static_cast<std::size_t>(y) * width + x] != 0; }
};

struct RasterFace {
  int pixelSize = 0;
  int ascender = 0;                 // rows from the top of the line to the baseline
  std::vector<RasterGlyph> glyphs;  // in the order asked for
};

class FontFile {
 public:
  // Opens face 0 of `path`; `error` says why when Ok() is false.
  explicit FontFile(const std::string& path);
  ~FontFile();
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;

  bool Ok() const { return face_ != nullptr; }
  const std::string& Error() const { return error_; }
  std::string Family() const;

  // Every code point of `codes` in type of `pixelSize`, or nothing (and
  // Error() says which glyph failed) when one cannot be rendered.
  std::optional<RasterFace> Render(int pixelSize, std::span<const char32_t> codes);

 private:
  std::optional<RasterGlyph> RenderOne(char32_t code);

  ::FT_LibraryRec_* library_ = nullptr;
  ::FT_FaceRec_* face_ = nullptr;
  std::string error_;
};

}  // namespace slalom::glyphs
