// The flag sheet: ten sizes of blue flag, each mirrored into a red one.
#pragma once

#include "display/Surface.h"

namespace slalom::sheets {

// Geometry of one flag size within its 16 x 96 cell.
struct FlagSize {
  int poleTop;        // first row of the pole
  int poleWidth;      // columns 0 .. poleWidth - 1
  int pennantHeight;  // pennant rows poleTop + 1 .. poleTop + pennantHeight
};

// Size 0 is the nearest (largest) flag, size 9 the farthest.
inline constexpr FlagSize kFlagSizes[10] = {
    {0, 5, 22},  {10, 5, 22}, {19, 4, 16}, {28, 4, 16}, {38, 4, 16},
    {48, 3, 10}, {57, 3, 10}, {66, 3, 10}, {76, 2, 4},  {86, 2, 4},
};

// 320 x 192: blue flags in cells 0-9, red in cells 10-19, masks below.
Surface BuildFlagSheet();

}  // namespace slalom::sheets
