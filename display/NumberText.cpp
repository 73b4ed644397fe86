#include "display/NumberText.h"

#include <algorithm>
#include <cstring>

namespace slalom {

namespace {

// Decimals actually rounded to; further places after the point show '0'.
// With the nine integer digits this keeps every scaled value below 10^18.
constexpr int kMaxRoundedDecimals = 9;

constexpr int64_t Pow10(int n) {
  int64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

int DigitCount(int64_t n) {
  int count = 0;
  for (; n > 0; n /= 10) ++count;
  return count;
}

// |value| scaled by 10^decimals and rounded, ties to even; NaN is 0 and
// anything too large for kMaxIntegerDigits is all nines.
int64_t ScaledMagnitude(double value, int decimals) {
  if (value != value) return 0;
  const double scaled = (value < 0 ? -value : value) * static_cast<double>(Pow10(decimals));
  const int64_t cap = Pow10(kMaxIntegerDigits + decimals) - 1;
  if (!(scaled < static_cast<double>(cap))) return cap;  // also +inf
  auto whole = static_cast<int64_t>(scaled);
  const double frac = scaled - static_cast<double>(whole);
  if (frac > 0.5 || (frac == 0.5 && (whole & 1) != 0)) ++whole;
  return std::min(whole, cap);
}

// The value's digits, counted from the right; trailing zeros stand for the
// places after the point beyond those rounded to.
struct Digits {
  int64_t scaled;
  int trailingZeros;
  int count;

  char At(int fromRight) const {
    if (fromRight < trailingZeros) return '0';
    const int k = fromRight - trailingZeros;
    return static_cast<char>('0' + (scaled / Pow10(k)) % 10);
  }
};

struct PatternShape {
  int places = 0;    // digit places in all
  int decimals = 0;  // digit places after the point
};

PatternShape ShapeOf(std::string_view pattern) {
  PatternShape shape;
  bool afterPoint = false;
  for (const char c : pattern) {
    if (c == '0') {
      ++shape.places;
      if (afterPoint) ++shape.decimals;
    } else if (c == '.') {
      afterPoint = true;
    }
  }
  return shape;
}

}  // namespace

TextLine& TextLine::Append(char c) {
  if (len < kCapacity) buf[len++] = c;
  return *this;
}

TextLine& TextLine::Append(std::string_view text) {
  const int n = std::min(static_cast<int>(text.size()), kCapacity - len);
  std::memcpy(buf + len, text.data(), static_cast<std::size_t>(n));
  len += n;
  return *this;
}

void AppendPattern(TextLine& line, double value, std::string_view pattern) {
  const PatternShape shape = ShapeOf(pattern);
  const int rounded = std::min(shape.decimals, kMaxRoundedDecimals);
  const int64_t scaled = ScaledMagnitude(value, rounded);
  const int zeros = shape.decimals - rounded;
  const Digits digits{scaled, zeros, scaled == 0 ? 0 : DigitCount(scaled) + zeros};

  if (value < 0 && scaled != 0) line.Append('-');
  int place = shape.places;  // places still to fill, counted from the right
  for (const char c : pattern) {
    if (c != '0') {
      line.Append(c);
      continue;
    }
    if (place == shape.places) {
      for (int k = digits.count - 1; k >= shape.places; --k) line.Append(digits.At(k));
    }
    --place;
    line.Append(place < digits.count ? digits.At(place) : '0');
  }
}

void AppendLeadingSpace(TextLine& line, int64_t value) {
  line.Append(value < 0 ? '-' : ' ');
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  char reversed[20];
  int n = 0;
  do {
    reversed[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  while (n > 0) line.Append(reversed[--n]);
}

void AppendSpaces(TextLine& line, int count) {
  for (int i = 0; i < count && line.len < TextLine::kCapacity; ++i) line.Append(' ');
}

TextLine Formatted(double value, std::string_view pattern) {
  TextLine line;
  AppendPattern(line, value, pattern);
  return line;
}

TextLine LeadingSpace(int64_t value) {
  TextLine line;
  AppendLeadingSpace(line, value);
  return line;
}

}  // namespace slalom
