// PLACEHOLDER until the sheets land: blank sheets of the right sizes.
#include "display/Sprites.h"

namespace slalom {

Surface FlagSheet() {
  Surface s(320, 192);
  s.FillBox(0, 96, 319, 191, kBrightWhite);
  return s;
}

Surface RiderSheet() {
  Surface s(360, 192);
  s.FillBox(0, 96, 359, 191, kBrightWhite);
  return s;
}

}  // namespace slalom
