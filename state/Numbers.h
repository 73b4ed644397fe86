// The game's number rules: integer fields are 16-bit, reals are evaluated in
// double and stored as 32-bit floats, and every real-to-integer conversion
// rounds to nearest with ties to even.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace slalom {

// Real to 32-bit integer, to nearest with ties to even (2.5 -> 2, 3.5 -> 4).
// Values beyond the 32-bit range saturate and NaN gives 0, so a runaway
// rider far off the course never reaches undefined behaviour.
constexpr int32_t Nearest(double v) {
  if (v != v) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  // Ties to even without depending on the current floating-point mode.
  double floor = static_cast<double>(static_cast<int64_t>(v));
  if (floor > v) floor -= 1.0;
  const double frac = v - floor;
  auto whole = static_cast<int64_t>(floor);
  if (frac > 0.5 || (frac == 0.5 && (whole & 1) != 0)) ++whole;
  return static_cast<int32_t>(whole);
}

// Integer division written `\` in the game's rules: both operands rounded
// with Nearest, the quotient truncated toward zero (-101 \ 2 = -50).
constexpr int32_t IntDiv(double a, double b) {
  const int64_t n = Nearest(a);
  const int64_t d = Nearest(b);
  return static_cast<int32_t>(n / d);
}

// Remainder with the sign of the dividend, operands rounded like IntDiv.
constexpr int32_t Mod(double a, double b) {
  const int64_t n = Nearest(a);
  const int64_t d = Nearest(b);
  return static_cast<int32_t>(n % d);
}

// Stores a 32-bit result into a 16-bit field. Values outside the field's
// range stick at its ends: a rider gliding off to the side for ever stays at
// the edge of the world instead of reappearing on the other side.
constexpr int16_t Saturate16(int64_t v) {
  if (v > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  if (v < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  return static_cast<int16_t>(v);
}

// Twips per pixel on a screen of `dotsPerInch`: 1440 / dpi, rounded as the
// game rounds. A screen of 2880 dpi or more would give 0, which the type
// sizes divide by, so it gets at least 1; a screen that reports no
// resolution (0 or less) is taken as the usual 96 dpi (15).
constexpr int16_t TwipsPerPixel(int dotsPerInch) {
  if (dotsPerInch <= 0) return 15;
  const int32_t twips = Nearest(1440.0 / dotsPerInch);
  return static_cast<int16_t>(twips < 1 ? 1 : twips);
}

// A real expression rounded to a 32-bit float when stored.
constexpr float StoreFloat(double v) { return static_cast<float>(v); }

}  // namespace slalom
