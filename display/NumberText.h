// The game's number-to-text rules: pattern formatting ("00'0", "00.0", "00",
// "000", "0000"), integers with a leading sign position (3 -> " 3") and runs
// of spaces. Texts are built in a fixed buffer, so drawing the heads-up text
// ten times a second never allocates.
#pragma once

#include <cstdint>
#include <string_view>

namespace slalom {

// A line of text of at most kCapacity bytes. Appending past the end keeps
// what fits and drops the rest, so no value can overrun it.
struct TextLine {
  static constexpr int kCapacity = 96;
  char buf[kCapacity] = {};
  int len = 0;

  TextLine& Append(char c);
  TextLine& Append(std::string_view text);
  std::string_view view() const { return {buf, static_cast<std::size_t>(len)}; }
};

// The largest number of integer digits a pattern ever shows. Larger values,
// and infinities, show as this many nines; NaN shows as zero.
inline constexpr int kMaxIntegerDigits = 9;

// Formats `value` with `pattern`: digit places '0', at most one decimal point
// '.' (a later '.' is a literal), any other character a literal copied as it
// stands. The value is rounded to the pattern's places after the point;
// exact halves go to the even digit, like every other real-to-integer
// conversion of the game (12.25 -> "12.2", 12.75 -> "12.8"). Its digits fill
// the places from the right, empty places show '0', and digits beyond the
// places stand in front of the leftmost place (1234, "00'0" -> "123'4").
// A negative value gets a '-' in front unless it rounds to zero.
void AppendPattern(TextLine& line, double value, std::string_view pattern);

// A sign position, ' ' for zero and up or '-' below, then the digits without
// leading zeros: 3 -> " 3", 12 -> " 12", -3 -> "-3".
void AppendLeadingSpace(TextLine& line, int64_t value);

// `count` spaces; nothing for zero or less.
void AppendSpaces(TextLine& line, int count);

// One-shot forms of the above.
TextLine Formatted(double value, std::string_view pattern);
TextLine LeadingSpace(int64_t value);

}  // namespace slalom
