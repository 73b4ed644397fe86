// Writing a sheet out: as the text pixel map the game embeds, and as an
// enlarged indexed PNG to look at.
#pragma once

#include <string>

#include "display/Surface.h"

namespace slalom::sheets {

// One line per pixel row, one character per pixel: '.' for black, else the
// palette index as a hex digit. Lines starting with '#' are comments.
bool WriteTextMap(const std::string& path, const Surface& sheet, const std::string& comment);

// Palette PNG, every pixel enlarged to scale x scale.
bool WritePng(const std::string& path, const Surface& picture, int scale);

}  // namespace slalom::sheets
