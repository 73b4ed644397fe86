// A picture of rendered glyphs for people: each glyph in a cell of its own,
// its advance shaded, its baseline marked.
#pragma once

#include "display/Surface.h"
#include "tools/make_glyphs/GlyphRaster.h"

namespace slalom::glyphs {

Surface GlyphSheet(const RasterFace& face);

}  // namespace slalom::glyphs
