#include "tools/make_sheets/FlagArt.h"

#include <algorithm>

#include "tools/make_sheets/Masks.h"

namespace slalom::sheets {
namespace {

constexpr int kCellW = 16;
constexpr int kCellH = 96;

// Pole along the left edge down to the cell's foot, pennant pointing right
// with its seam in dark blue against the pole.
void DrawBlueFlag(Surface& sheet, int cellX, const FlagSize& f) {
  for (int y = f.poleTop; y < kCellH; ++y) {
    for (int x = 0; x < f.poleWidth; ++x) sheet.Set(cellX + x, y, kLightBlue);
  }
  const int h = f.pennantHeight;
  for (int i = 1; i <= h; ++i) {
    const int reach = std::min(i, h + 1 - i);  // seam included
    const int y = f.poleTop + i;
    sheet.Set(cellX + f.poleWidth, y, kBlue);
    for (int k = 1; k < reach; ++k) sheet.Set(cellX + f.poleWidth + k, y, kLightBlue);
  }
}

uint8_t RedFor(uint8_t blue) {
  if (blue == kLightBlue) return kLightRed;
  if (blue == kBlue) return kRed;
  return blue;
}

// A red flag is the blue one of its size turned left for right.
void MirrorIntoRed(Surface& sheet, int blueX, int redX) {
  for (int y = 0; y < kCellH; ++y) {
    for (int x = 0; x < kCellW; ++x) {
      sheet.Set(redX + kCellW - 1 - x, y, RedFor(sheet.At(blueX + x, y)));
    }
  }
}

}  // namespace

Surface BuildFlagSheet() {
  Surface sheet(20 * kCellW, 2 * kCellH);
  for (int size = 0; size < 10; ++size) {
    DrawBlueFlag(sheet, size * kCellW, kFlagSizes[size]);
    MirrorIntoRed(sheet, size * kCellW, (size + 10) * kCellW);
  }
  // Flags have no outline: each mask is the bare silhouette.
  WriteSilhouetteMasks(sheet);
  return sheet;
}

}  // namespace slalom::sheets
