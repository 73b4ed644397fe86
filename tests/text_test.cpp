#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display/Text.h"

namespace slalom {
namespace {

constexpr uint8_t kInk = kLightYellow;  // never part of the background pattern

// Colours 2-8 in a pattern that changes from pixel to pixel.
Surface Patterned(int width, int height) {
  Surface s(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) s.Set(x, y, static_cast<uint8_t>(2 + (3 * x + 5 * y) % 7));
  }
  return s;
}

// The smallest box around every pixel that differs between two images.
struct Box {
  int x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1, count = 0;
};

Box Changed(const Surface& before, const Surface& after) {
  Box b;
  for (int y = 0; y < after.Height(); ++y) {
    for (int x = 0; x < after.Width(); ++x) {
      if (before.At(x, y) == after.At(x, y)) continue;
      b.x0 = std::min(b.x0, x);
      b.x1 = std::max(b.x1, x);
      b.y0 = std::min(b.y0, y);
      b.y1 = std::max(b.y1, y);
      ++b.count;
    }
  }
  return b;
}

Box InkOf(Fonts& fonts, std::string_view text, int size, int x, int y) {
  const Surface blank(640, 400);
  Surface s = blank;
  fonts.Draw(s, x, y, size, kInk, text);
  return Changed(blank, s);
}

std::string Joined(const std::vector<std::string>& chars) {
  std::string out;
  for (const auto& c : chars) out += c;
  return out;
}

class TextTest : public ::testing::Test {
 protected:
  Fonts fonts;
};

TEST_F(TextTest, FindsIPAGothicThroughFontconfig) {
  EXPECT_TRUE(fonts.HasFont());
  EXPECT_EQ(fonts.FontFamily(), "IPAGothic");
  EXPECT_FALSE(fonts.FontFile().empty());
}

TEST(TextWithoutFont, DrawsNothing) {
  Fonts none("/nonexistent/no-such-font.ttf");
  EXPECT_FALSE(none.HasFont());
  EXPECT_TRUE(none.FontFile().empty());
  const Surface before = Patterned(640, 400);
  Surface s = before;
  none.Draw(s, 10, 10, 40, kInk, "COURSE 1");
  none.Draw(s, 50, 120, 80, kBlue, "ザンバロだ！！");
  EXPECT_EQ(s, before);
}

// Each character of a case, drawn alone at its expected cell, must give
// exactly the pixels of the whole line, and its ink must stay in its cell.
struct AdvanceCase {
  std::vector<std::string> chars;
  int size;
  std::vector<int> advances;
};

void ExpectAdvances(Fonts& fonts, const AdvanceCase& c, bool inkInCell) {
  const int x = 30, y = 20;
  Surface line(640, 400), pieces(640, 400);
  fonts.Draw(line, x, y, c.size, kInk, Joined(c.chars));
  int cell = x;
  for (std::size_t k = 0; k < c.chars.size(); ++k) {
    fonts.Draw(pieces, cell, y, c.size, kInk, c.chars[k]);
    const Box ink = InkOf(fonts, c.chars[k], c.size, cell, y);
    if (inkInCell && ink.count > 0) {
      EXPECT_GE(ink.x0, cell) << "char " << k;
      EXPECT_LT(ink.x1, cell + c.advances[k]) << "char " << k;
    }
    cell += c.advances[k];
  }
  EXPECT_EQ(line, pieces);
  EXPECT_EQ(Fonts::TextWidth(Joined(c.chars), c.size), cell - x);
}

TEST_F(TextTest, HalfWidthAdvancesHalfTheSizeAndFullWidthTheWholeSize) {
  const AdvanceCase cases[] = {
      {{"A", "B"}, 40, {20, 20}},
      {{"ﾊ", "ｲ", "ｽ", "ｺ", "ｱ"}, 40, {20, 20, 20, 20, 20}},
      {{"ｺ", "ｰ", "ｽ", "1"}, 80, {40, 40, 40, 40}},
      {{"ザ", "ン"}, 40, {40, 40}},
      {{"0", "！", "0"}, 40, {20, 40, 20}},
      {{"国", "a", " ", "W"}, 80, {80, 40, 40, 40}},
      {{"1", "2", "'", "3", " ", "k", "m", "/", "h"}, 40, {20, 20, 20, 20, 20, 20, 20, 20, 20}},
      {{"ザ", "ン", "バ", "ロ", "だ", "！", "！"}, 80, {80, 80, 80, 80, 80, 80, 80}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Joined(c.chars) + " at " + std::to_string(c.size));
    ExpectAdvances(fonts, c, true);
  }
}

TEST_F(TextTest, FullWidthGlyphsFillTheirWideCell) {
  const Box b = InkOf(fonts, "ザ", 40, 100, 100);
  EXPECT_GT(b.x1 - b.x0 + 1, 30);  // far wider than a half-width cell
  EXPECT_LT(b.x1, 140);
}

TEST_F(TextTest, MalformedBytesTakeAFullWidthCell) {
  const AdvanceCase c{{"A", "\xff", "B", "\xe3\x81"}, 40, {20, 40, 20, 40}};
  ExpectAdvances(fonts, c, false);
}

TEST(TextInAnyFont, AdvancesStayFixedInAProportionalFont) {
  Fonts proportional("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  if (!proportional.HasFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
  ExpectAdvances(proportional, {{"W", "i", "W", "国"}, 40, {20, 20, 20, 40}}, false);
}

TEST_F(TextTest, OnlyGlyphPixelsChangeAndOnlyInsideTheLine) {
  const struct { const char* text; int size, x, y; } cases[] = {
      {"COURSE 1", 40, 10, 10},
      {"TIME    SPEED     MISS", 40, 10, 50},
      {"12'3    45.7km/h   02", 40, 30, 90},
      {"ザンバロだ！！", 80, 50, 120},
      {"START", 80, 150, 140},
  };
  const Surface before = Patterned(640, 400);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Surface s = before;
    fonts.Draw(s, c.x, c.y, c.size, kInk, c.text);
    const Box b = Changed(before, s);
    EXPECT_GT(b.count, 20 * c.size);
    EXPECT_GE(b.x0, c.x);
    EXPECT_LT(b.x1, c.x + Fonts::TextWidth(c.text, c.size));
    EXPECT_GE(b.y0, c.y);
    EXPECT_LE(b.y1, c.y + c.size);
    // Strokes, not boxes: most of the line's area keeps its background.
    EXPECT_LT(b.count, (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1) * 2 / 5);
    // Exactly the pixels the glyphs ink on a blank surface take the colour;
    // the pattern shows everywhere else, also between the strokes.
    Surface glyphs(640, 400);
    fonts.Draw(glyphs, c.x, c.y, c.size, kInk, c.text);
    for (int y = 0; y < s.Height(); ++y) {
      for (int x = 0; x < s.Width(); ++x) {
        const uint8_t expected = glyphs.At(x, y) == kInk ? kInk : before.At(x, y);
        ASSERT_EQ(s.At(x, y), expected) << x << "," << y;
      }
    }
  }
}

// Ink boxes of IPAGothic's monochrome glyphs relative to the top-left
// corner: the baseline sits 36 rows down in 40-pixel type, 71 in 80-pixel.
TEST_F(TextTest, GlyphsHangFromTheTopLeftCornerOnTheFontsBaseline) {
  ASSERT_EQ(fonts.FontFamily(), "IPAGothic");
  const struct { const char* text; int size, x0, x1, y0, y1; } cases[] = {
      {"B", 40, 3, 17, 6, 33},   {"g", 40, 2, 16, 14, 39}, {"ABC", 40, 1, 57, 5, 34},
      {"B", 80, 5, 35, 11, 66},  {"g", 80, 3, 33, 27, 77}, {"ザ", 80, 6, 77, 5, 73},
      {"ｱ", 40, 2, 17, 8, 36},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.size));
    const Box b = InkOf(fonts, c.text, c.size, 200, 150);
    EXPECT_EQ(b.x0 - 200, c.x0);
    EXPECT_EQ(b.x1 - 200, c.x1);
    EXPECT_EQ(b.y0 - 150, c.y0);
    EXPECT_EQ(b.y1 - 150, c.y1);
  }
}

// Text running off a small surface must give exactly the part of the same
// text drawn on a large one that the small surface covers.
TEST_F(TextTest, ClipsAtEveryEdge) {
  const int w = 60, h = 50, margin = 300;
  const struct { int x, y; } positions[] = {
      {-25, -30}, {40, 30}, {-70, 10}, {10, -60}, {-5, 20}, {30, -2}, {55, 45}, {100, 0},
      {0, 100}, {-100000, 5}, {5, 1000000},
  };
  for (int size : {40, 80}) {
    for (auto p : positions) {
      SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y) + " at " + std::to_string(size));
      Surface small = Patterned(w, h);
      fonts.Draw(small, p.x, p.y, size, kInk, "Aザg|");
      Surface large(w + 2 * margin, h + 2 * margin);
      BitBlt(large, margin, margin, w, h, Patterned(w, h), 0, 0, RasterOp::Copy);
      fonts.Draw(large, p.x + margin, p.y + margin, size, kInk, "Aザg|");
      Surface window(w, h);
      BitBlt(window, 0, 0, w, h, large, margin, margin, RasterOp::Copy);
      EXPECT_EQ(small, window);
    }
  }
}

TEST(TextCache, CachedGlyphsDrawTheSamePixelsAsFreshOnes) {
  Fonts fresh, reused;
  Surface once(640, 400), twice(640, 400);
  fresh.Draw(once, 20, 20, 40, kInk, "AB");
  fresh.Draw(once, 20, 200, 80, kBlue, "ザンバロ");
  reused.Draw(twice, 20, 20, 40, kInk, "AB");
  reused.Draw(twice, 20, 20, 40, kInk, "AB");
  reused.Draw(twice, 20, 200, 80, kBlue, "ザンバロ");
  reused.Draw(twice, 20, 200, 80, kBlue, "ザンバロ");
  EXPECT_EQ(once, twice);

  // A glyph first needed in 40-pixel type after 80-pixel type was drawn.
  Surface late(640, 400), alone(640, 400);
  reused.Draw(late, 20, 20, 40, kInk, "AC");
  Fonts other;
  other.Draw(alone, 20, 20, 40, kInk, "AC");
  EXPECT_EQ(late, alone);
}

}  // namespace
}  // namespace slalom
