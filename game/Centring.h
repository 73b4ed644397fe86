// Where the window goes so that it sits in the middle of the screen.
#pragma once

#include "state/Numbers.h"

namespace slalom {

// Offset of the window's outer edge from the screen's along one axis: half
// the spare room, truncated toward zero, also when the window is larger than
// the screen (a difference of -101 gives -50).
constexpr int CentreOffset(int screenExtent, int outerExtent) {
  return IntDiv(screenExtent - outerExtent, 2);
}

}  // namespace slalom
