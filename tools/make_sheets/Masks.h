// Mask rows of a sheet: black where a sprite is, bright white elsewhere.
#pragma once

#include "display/Surface.h"

namespace slalom::sheets {

// Rows 96-191 become the silhouette of the image in rows 0-95.
void WriteSilhouetteMasks(Surface& sheet);

}  // namespace slalom::sheets
