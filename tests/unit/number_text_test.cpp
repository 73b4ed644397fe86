/*
 * Checks how numbers become display text: by a digit pattern, with a leading sign position, and as
 * runs of spaces. The pattern tests hold tables of value, pattern and expected text and pass the
 * rows through one shared comparison. The remaining tests write into a TextLine of fixed capacity,
 * where successive appends share the same buffer and whatever does not fit is dropped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "display/NumberText.h"

namespace slalom {
namespace {

struct PatternCase {
  double value;
  const char* pattern;
  const char* text;
};

void ExpectFormats(const PatternCase& c) {
  EXPECT_EQ(Formatted(c.value, c.pattern).view(), c.text)
      << c.value << " with \"" << c.pattern << "\"";
}

TEST(PatternFormat, EveryPatternOfTheGame) {
  // Zeros in the pattern are digit places, filled from the right after rounding to the last of
  // them. A quote is a plain literal, so 1234 with 00'0 gives 123'4, while a point sets the
  // decimals, so 45.68 with 00.0 gives 45.7.
  const PatternCase cases[] = {
      {0, "00'0", "00'0"},   {5, "00'0", "00'5"},     {123, "00'0", "12'3"},
      {999, "00'0", "99'9"}, {1234, "00'0", "123'4"}, {85, "00'0", "08'5"},
      {0, "00.0", "00.0"},   {7.5, "00.0", "07.5"},   {45.68, "00.0", "45.7"},
      {123.0, "00.0", "123.0"},
      {0, "00", "00"},       {7, "00", "07"},         {123, "00", "123"},
      {42, "000", "042"},    {999, "000", "999"},
      {0, "0000", "0000"},   {123, "0000", "0123"},   {12345, "0000", "12345"},
      {87, "0000", "0087"},
  };
  for (const auto& c : cases) ExpectFormats(c);
}

TEST(PatternFormat, FloatSpeedsRoundToOneDecimal) {
  const PatternCase cases[] = {
      {45.68f, "00.0", "45.7"}, {0.04f, "00.0", "00.0"}, {9.96f, "00.0", "10.0"},
      {99.95f, "00.0", "99.9"},  // 99.949997 as a float
      {0.05f, "00.0", "00.1"},    // 0.050000001 as a float
  };
  for (const auto& c : cases) ExpectFormats(c);
}

// Exact halves go to the even digit, as every real-to-integer conversion does.
TEST(PatternFormat, ExactHalvesGoToTheEvenDigit) {
  // These values are exact in binary, so the ties are real: 12.25 counted in tenths is 122.5, goes
  // to the even 122 and prints as 12.2.
  const PatternCase cases[] = {
      {12.25, "00.0", "12.2"}, {12.75, "00.0", "12.8"}, {0.25, "00.0", "00.2"},
      {0.5, "00", "00"},       {1.5, "00", "02"},       {2.5, "00", "02"},
      {99.5, "00", "100"},     {998.5, "000", "998"},   {122.5, "00'0", "12'2"},
      {123.5, "00'0", "12'4"},
  };
  for (const auto& c : cases) ExpectFormats(c);
}

TEST(PatternFormat, LiteralsStandWhereThePatternHasThem) {
  // A pattern without a digit place prints its literals and drops the value.
  const PatternCase cases[] = {
      {1234, "#00", "#1234"},  // extra digits go in front of the first place
      {5, "0:00", "0:05"},     {5, "x", "x"}, {5, "", ""},
      {1.25, "0.0.0", "1.2.5"},  // only the first point counts
  };
  for (const auto& c : cases) ExpectFormats(c);
}

TEST(PatternFormat, NegativeValuesGetASignUnlessTheyRoundToZero) {
  // The sign is decided after rounding: -0.04 becomes 0.0 at one decimal and loses its minus. It
  // stands in front of the padding zeros, as in -07.5.
  const PatternCase cases[] = {
      {-7.5, "00.0", "-07.5"}, {-1234, "00'0", "-123'4"}, {-0.04, "00.0", "00.0"},
      {-0.0, "00", "00"},
  };
  for (const auto& c : cases) ExpectFormats(c);
}

// Huge and non-finite values still give text of a bounded length.
TEST(PatternFormat, NonFiniteAndHugeValuesStayBounded) {
  const double inf = std::numeric_limits<double>::infinity();
  // The whole part is limited to nine nines and the decimals are cut to match, so 999999999.96
  // does not round up to a tenth digit. NaN counts as zero, and decimals past the ninth are filled
  // with zeros.
  const PatternCase cases[] = {
      {inf, "00.0", "999999999.9"},   {-inf, "00.0", "-999999999.9"},
      {1e30, "00.0", "999999999.9"},  {1e9, "00'0", "99999999'9"},
      {999999999, "00'0", "99999999'9"}, {999999999.96, "00.0", "999999999.9"},
      {std::nan(""), "00.0", "00.0"}, {-std::nan(""), "0000", "0000"},
      {inf, "0.000000000000", "999999999.999999999000"},
  };
  for (const auto& c : cases) ExpectFormats(c);
}

TEST(PatternFormat, ManyDecimalsPadWithZeros) {
  ExpectFormats({1.5, "0.00000000000", "1.50000000000"});
  ExpectFormats({0.125, "0.00", "0.12"});
}

TEST(LeadingSpace, SignPositionThenDigits) {
  // The smallest int64_t has no positive counterpart in that type, so its digits cannot come from
  // a plain negation.
  const struct { int64_t value; const char* text; } cases[] = {
      {0, " 0"}, {1, " 1"}, {3, " 3"}, {6, " 6"}, {12, " 12"}, {-3, "-3"}, {-40, "-40"},
      {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
      {std::numeric_limits<int64_t>::max(), " 9223372036854775807"},
  };
  for (const auto& c : cases) EXPECT_EQ(LeadingSpace(c.value).view(), c.text) << c.value;
}

TEST(SpaceRun, CountsSpaces) {
  for (const int n : {0, 1, 3, 4, 6, 7}) {
    TextLine line;
    AppendSpaces(line, n);
    EXPECT_EQ(line.view(), std::string(n, ' '));
  }
  TextLine line;
  // A negative count adds nothing and leaves the length at zero.
  AppendSpaces(line, -2);
  EXPECT_EQ(line.len, 0);
}

TEST(TextLineCapacity, AppendingPastTheEndKeepsWhatFits) {
  TextLine line;
  // Four places stay free, so of 999999999.9 just the first four nines fit.
  line.Append(std::string(TextLine::kCapacity - 4, 'a'));
  AppendPattern(line, std::numeric_limits<double>::infinity(), "00.0");
  EXPECT_EQ(line.len, TextLine::kCapacity);
  EXPECT_EQ(line.view().substr(TextLine::kCapacity - 4), "9999");
  // On a full line the later appends change neither the length nor the last character.
  AppendLeadingSpace(line, 5);
  AppendSpaces(line, 1000);
  line.Append('x').Append("more");
  EXPECT_EQ(line.len, TextLine::kCapacity);
  EXPECT_EQ(line.view().back(), '9');
}

TEST(TextLineCapacity, ChainsAppends) {
  TextLine line;
  line.Append("COURSE").Append(' ').Append("1");
  EXPECT_EQ(line.view(), "COURSE 1");
}

}  // namespace
}  // namespace slalom
