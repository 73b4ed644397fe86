#include "display/Sprites.h"

#include "assets/SheetData.h"

namespace slalom {
namespace {

uint8_t PaletteIndexOf(char c) {
  if (c >= '1' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
  return kBlack;  // '.'
}

Surface Decode(const char* const* rows, int width, int height) {
  Surface sheet(width, height);
  for (int y = 0; y < height; ++y) {
    uint8_t* out = sheet.Row(y);
    for (int x = 0; x < width; ++x) out[x] = PaletteIndexOf(rows[y][x]);
  }
  return sheet;
}

}  // namespace

Surface FlagSheet() {
  return Decode(assets::kFlagSheetRows, assets::kFlagSheetWidth, assets::kFlagSheetHeight);
}

Surface RiderSheet() {
  return Decode(assets::kRiderSheetRows, assets::kRiderSheetWidth, assets::kRiderSheetHeight);
}

}  // namespace slalom
