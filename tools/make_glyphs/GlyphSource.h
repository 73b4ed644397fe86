// The C++ source that builds rendered glyphs into the game: the masks and
// tables that assets/GlyphData.h declares.
#pragma once

#include <span>
#include <string>

#include "tools/make_glyphs/GlyphRaster.h"

namespace slalom::glyphs {

// Mask rows padded to whole blocks of this many bytes, as the game paints them.
inline constexpr int kMaskBlock = 16;

// `faces` must list each face's glyphs sorted by code point.
std::string GlyphSource(std::span<const RasterFace> faces, const std::string& fontName);

}  // namespace slalom::glyphs
