/*
 * Derives the lower half of a sheet from the upper; black pixels inside a sprite count as
 * background too.
 */
#include "tools/make_sheets/Masks.h"

namespace slalom::sheets {

void WriteSilhouetteMasks(Surface& sheet) {
  const int rows = sheet.Height() / 2;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < sheet.Width(); ++x) {
      sheet.Set(x, y + rows, sheet.At(x, y) == kBlack ? kBrightWhite : kBlack);
    }
  }
}

}  // namespace slalom::sheets
