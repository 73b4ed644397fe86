// The pixels of the two sprite sheets, compiled in from the text maps
// flags.txt and rider.txt when the game is built.
#pragma once

#include <cstdint>

namespace slalom::assets {

inline constexpr int kFlagSheetWidth = 320;
inline constexpr int kFlagSheetHeight = 192;
inline constexpr int kRiderSheetWidth = 360;
inline constexpr int kRiderSheetHeight = 192;

// Palette indexes, one byte per pixel, row after row: a sheet's pixels as
// a surface holds them.
extern const uint8_t kFlagSheetPixels[kFlagSheetWidth * kFlagSheetHeight];
extern const uint8_t kRiderSheetPixels[kRiderSheetWidth * kRiderSheetHeight];

}  // namespace slalom::assets
