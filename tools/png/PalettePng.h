// Window images as PNG files in the game's 16 colours, for the simulator
// and the golden frames.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "display/Surface.h"

namespace slalom::png {

// Encodes the image as a 4-bit indexed PNG with the game's palette into an
// open file. False on any failure.
bool EncodePalettePng(std::FILE* out, const Surface& image);

// Writes a 4-bit indexed PNG with the game's palette. False on any failure.
bool WritePalettePng(const std::string& path, const Surface& image);

// Reads any 8-bit PNG whose colours are all palette colours (indexed, as
// written above, or RGB) back into palette indexes; nothing when the file
// cannot be read or holds a colour outside the palette.
std::optional<Surface> ReadPalettePng(const std::string& path);

}  // namespace slalom::png
