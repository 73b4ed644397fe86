/*
 * Writes a sheet either as text, one character per pixel, or as an enlarged palette PNG through
 * libpng. Both writers report failure through their result and leave messages about the path to
 * the caller.
 */
#include "tools/make_sheets/SheetFiles.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace slalom::sheets {

bool WriteTextMap(const std::string& path, const Surface& sheet, const std::string& comment) {
  std::ofstream out(path);
  std::istringstream lines(comment);
  // Each line of the comment gets its own '#', so a legend of several lines stays apart from the
  // pixel rows.
  for (std::string line; std::getline(lines, line);) out << "# " << line << '\n';
  for (int y = 0; y < sheet.Height(); ++y) {
    std::string row(static_cast<std::size_t>(sheet.Width()), '.');
    for (int x = 0; x < sheet.Width(); ++x) {
      const uint8_t c = sheet.At(x, y);
      if (c != 0) row[x] = "0123456789ABCDEF"[c & 15];
    }
    out << row << '\n';
  }
  // A failed open leaves the stream failed through the writes above, so it is reported here.
  return static_cast<bool>(out);
}

bool WritePng(const std::string& path, const Surface& picture, int scale) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors in the calls below by jumping back here with a non-zero result.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  const int w = picture.Width() * scale, h = picture.Height() * scale;
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    palette[i] = {png_byte(kPaletteRgb[i] >> 16), png_byte(kPaletteRgb[i] >> 8),
                  png_byte(kPaletteRgb[i])};
  }
  png_set_PLTE(png, info, palette, 16);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<std::size_t>(w));
  for (int y = 0; y < h; ++y) {
    // Integer division repeats source pixels: at scale 4, output columns 0-3 all read column 0.
    for (int x = 0; x < w; ++x) row[x] = picture.At(x / scale, y / scale);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes what stdio still buffers, so a full disk may show only now.
  return std::fclose(file) == 0;
}

}  // namespace slalom::sheets
