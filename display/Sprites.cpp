#include "display/Sprites.h"

#include <cstring>

#include "assets/SheetData.h"

namespace slalom {
namespace {

// The compiled-in indexes are already laid out as a surface holds them.
Surface Sheet(const uint8_t* pixels, int width, int height) {
  Surface sheet(width, height);
  std::memcpy(sheet.Row(0), pixels, static_cast<std::size_t>(width) * height);
  return sheet;
}

}  // namespace

Surface FlagSheet() {
  return Sheet(assets::kFlagSheetPixels, assets::kFlagSheetWidth, assets::kFlagSheetHeight);
}

Surface RiderSheet() {
  return Sheet(assets::kRiderSheetPixels, assets::kRiderSheetWidth, assets::kRiderSheetHeight);
}

}  // namespace slalom
