// The 16 fixed colours. Every colour the game draws with is an index 0-15;
// index 15 has all four bits set, so a mask of 0/15 works with AND and XOR.
#pragma once

#include <array>
#include <cstdint>

namespace slalom {

enum Colour : uint8_t {
  kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5, kYellow = 6, kWhite = 7,
  kGrey = 8, kLightBlue = 9, kLightGreen = 10, kLightCyan = 11, kLightRed = 12,
  kLightMagenta = 13, kLightYellow = 14, kBrightWhite = 15,
};

// 0xRRGGBB of each palette index.
inline constexpr std::array<uint32_t, 16> kPaletteRgb = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

}  // namespace slalom
