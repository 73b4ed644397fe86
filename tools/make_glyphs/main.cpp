// make_glyphs <font file> <output directory>
//
// Renders every character the game draws (assets/GlyphSet.h) in each of its
// type sizes from IPAGothic and writes GlyphData.cpp, the source that builds
// them into the game, and glyphs-40.png, glyphs-80.png to look at.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "assets/GlyphSet.h"
#include "tools/make_glyphs/GlyphRaster.h"
#include "tools/make_glyphs/GlyphSheet.h"
#include "tools/make_glyphs/GlyphSource.h"
#include "tools/png/PalettePng.h"

namespace {

constexpr const char* kFamily = "IPAGothic";

int Fail(const std::string& why) {
  std::fprintf(stderr, "make_glyphs: %s\n", why.c_str());
  return 1;
}

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  using namespace slalom;
  if (argc != 3) return Fail("usage: make_glyphs <font file> <output directory>");
  const std::string fontPath = argv[1], outDir = argv[2];
  glyphs::FontFile font(fontPath);
  if (!font.Ok()) return Fail(font.Error() + " (Debian package fonts-ipafont-gothic)");
  // Another family would change every frame with text in it.
  if (font.Family() != kFamily) {
    return Fail(fontPath + " is " + font.Family() + ", not " + kFamily +
                ": install the Debian package fonts-ipafont-gothic and give its ipag.ttf");
  }
  constexpr auto kSet = assets::GlyphSet();
  std::vector<glyphs::RasterFace> faces;
  for (int size : assets::kGlyphPixelSizes) {
    auto face = font.Render(size, kSet);
    if (!face) return Fail(font.Error());
    const std::string sheet = outDir + "/glyphs-" + std::to_string(size) + ".png";
    if (!png::WritePalettePng(sheet, glyphs::GlyphSheet(*face))) return Fail("cannot write " + sheet);
    faces.push_back(std::move(*face));
  }
  const std::string source = outDir + "/GlyphData.cpp";
  if (!WriteText(source, glyphs::GlyphSource(faces, kFamily))) return Fail("cannot write " + source);
  return 0;
}
