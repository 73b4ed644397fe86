// The pixel rows of the two sprite sheets, compiled in from the text maps
// flags.txt and rider.txt when the game is built.
#pragma once

namespace slalom::assets {

inline constexpr int kFlagSheetWidth = 320;
inline constexpr int kFlagSheetHeight = 192;
inline constexpr int kRiderSheetWidth = 360;
inline constexpr int kRiderSheetHeight = 192;

// One string per pixel row, one character per pixel: '.' is palette index
// 0, otherwise the index as a hex digit.
extern const char* const kFlagSheetRows[kFlagSheetHeight];
extern const char* const kRiderSheetRows[kRiderSheetHeight];

}  // namespace slalom::assets
