#include "tools/png/PalettePng.h"

#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include "display/Palette.h"

namespace slalom::png {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A failure comes back as false, for the caller to report in its own words;
// libpng's own messages on stderr would come on top of them.
[[noreturn]] void QuietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void QuietWarning(png_structp, png_const_charp) {}

int PaletteIndex(png_byte r, png_byte g, png_byte b) {
  const uint32_t rgb = (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
  for (int i = 0; i < 16; ++i) {
    if (kPaletteRgb[i] == rgb) return i;
  }
  return -1;
}

// The image expanded to 8-bit RGB rows, or nothing.
bool DecodeRgb(std::FILE* in, int& width, int& height, std::vector<png_byte>& rgb) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, in);
  png_read_info(png, info);
  png_set_expand(png);  // palette and low bit depths to 8-bit RGB
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  png_read_update_info(png, info);
  width = static_cast<int>(png_get_image_width(png, info));
  height = static_cast<int>(png_get_image_height(png, info));
  const std::size_t stride = png_get_rowbytes(png, info);
  if (stride != static_cast<std::size_t>(width) * 3) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  rgb.resize(stride * height);
  std::vector<png_bytep> rows(height);
  for (int y = 0; y < height; ++y) rows[y] = rgb.data() + stride * y;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool EncodePalettePng(std::FILE* out, const Surface& image) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out);
  // These frames are large fields of one colour: zlib's level 2 packs them
  // within 1.5 times the size of its default level in a third of the time
  // (the simulator writes one every tick), and no row filter beats none on
  // palette indexes.
  png_set_compression_level(png, 2);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, image.Width(), image.Height(), 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::array<png_color, 16> palette{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    palette[i] = {static_cast<png_byte>(kPaletteRgb[i] >> 16),
                  static_cast<png_byte>(kPaletteRgb[i] >> 8), static_cast<png_byte>(kPaletteRgb[i])};
  }
  png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  png_write_info(png, info);
  png_set_packing(png);  // one index per byte in, two per byte in the file
  for (int y = 0; y < image.Height(); ++y) png_write_row(png, const_cast<png_bytep>(image.Row(y)));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool WritePalettePng(const std::string& path, const Surface& image) {
  File out(std::fopen(path.c_str(), "wb"));
  if (!out) return false;
  const bool encoded = EncodePalettePng(out.get(), image);
  return std::fclose(out.release()) == 0 && encoded;
}

std::optional<Surface> ReadPalettePng(const std::string& path) {
  File in(std::fopen(path.c_str(), "rb"));
  if (!in) return std::nullopt;
  int width = 0, height = 0;
  std::vector<png_byte> rgb;
  if (!DecodeRgb(in.get(), width, height, rgb)) return std::nullopt;
  Surface image(width, height);
  const png_byte* p = rgb.data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x, p += 3) {
      const int index = PaletteIndex(p[0], p[1], p[2]);
      if (index < 0) return std::nullopt;
      image.Set(x, y, static_cast<uint8_t>(index));
    }
  }
  return image;
}

}  // namespace slalom::png
