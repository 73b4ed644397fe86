// The six built-in courses, four hexadecimal digits per gate.
#pragma once

#include <array>
#include <string_view>

#include "state/GameState.h"

namespace slalom {

inline constexpr std::array<std::string_view, kCourses> kCourseStrings = {
    "22011E011E0A23171B2324341A421E4E224E",
    "22011E011E0823111C1B25271B2F223E19491E532253",
    "22011E011E0924121B1A25231C2B26361B3E234A22581E58",
    "22011E011F0922141D1D24271A3024391B42254C1D53215D22661E66",
    "22011E011D0925131B1B25251B2B23381C43264B1B5622601C691E772277",
    "22011E011E0924121B1923251A2E233A1A44244D1C57255E1C692374227E1E7E",
};

// Value of one upper-case hexadecimal digit, or -1.
constexpr int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// A course string is well formed when it is a whole number of 4-digit gate
// records, holds at most kMaxGates of them, and uses only 0-9 and A-F.
constexpr bool IsWellFormedCourse(std::string_view text) {
  if (text.size() % 4 != 0 || text.size() / 4 > kMaxGates) return false;
  for (char ch : text) {
    if (HexDigit(ch) < 0) return false;
  }
  return true;
}

// Course units of the two-digit code at `pos`: X = code * 10 - 320, Y = code * 10.
constexpr int CodeAt(std::string_view text, std::size_t pos) {
  return HexDigit(text[pos]) * 16 + HexDigit(text[pos + 1]);
}
constexpr int DecodeGateX(std::string_view text, int g) { return CodeAt(text, 4 * g) * 10 - 320; }
constexpr int DecodeGateY(std::string_view text, int g) { return CodeAt(text, 4 * g + 2) * 10; }

// Decodes the six course strings into courseData, courseGates, gateX and gateY.
void LoadCourses(GameState& s);

}  // namespace slalom
