// The two built-in sprite sheets, images over masks, embedded in the program.
#pragma once

#include "display/Surface.h"

namespace slalom {

// Flag sheet, 320 x 192: 20 cells of 16 x 96, blue sizes 0-9 then red 0-9.
Surface FlagSheet();
// Rider sheet, 360 x 192: 5 pose cells of 72 x 96.
Surface RiderSheet();

}  // namespace slalom
