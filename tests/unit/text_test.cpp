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

Box InkOf(const Fonts& fonts, std::string_view text, int size, int x, int y) {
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
  const Fonts fonts;  // the glyphs built into the game
};

// Each character of a case, drawn alone at its expected cell, must give
// exactly the pixels of the whole line, and its ink must stay in its cell.
struct AdvanceCase {
  std::vector<std::string> chars;
  int size;
  std::vector<int> advances;
};

void ExpectAdvances(const Fonts& fonts, const AdvanceCase& c, bool inkInCell) {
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
  const struct { const char* text; int size, x0, x1, y0, y1; } cases[] = {
      {"B", 40, 3, 17, 6, 33},   {"g", 40, 2, 16, 14, 39}, {"ABC", 40, 1, 57, 5, 34},
      {"B", 80, 5, 35, 11, 66},  {"g", 80, 3, 33, 27, 77}, {"ザ", 80, 6, 77, 5, 73},
      {"ン", 40, 7, 34, 8, 34},  {"！", 80, 35, 43, 7, 71},
      {"_", 80, 0, 39, 79, 80},  // one row below the line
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

// Characters the game never draws, and sizes it never draws in, have no
// glyph: they take their cell and leave it blank.
TEST_F(TextTest, WithoutAGlyphTheCellAdvancesAndStaysBlank) {
  const struct { const char* missing; int size; } cases[] = {
      {"国", 40}, {"ｱ", 40}, {"ｰ", 80}, {"é", 40}, {"\t", 40}, {"\x7f", 80}, {"\xff", 80},
  };
  const Surface before = Patterned(640, 400);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    std::size_t first = 0;
    EXPECT_EQ(fonts.Find(c.size, NextCodePoint(c.missing, first)), nullptr);
    Surface alone = before;
    fonts.Draw(alone, 100, 100, c.size, kInk, c.missing);
    EXPECT_EQ(alone, before);
    Surface line = before, pieces = before;
    fonts.Draw(line, 10, 10, c.size, kInk, std::string("A") + c.missing + "B");
    fonts.Draw(pieces, 10, 10, c.size, kInk, "A");
    fonts.Draw(pieces, 10 + c.size / 2 + Fonts::TextWidth(c.missing, c.size), 10, c.size, kInk, "B");
    EXPECT_EQ(line, pieces);
  }
  for (int size : {0, 20, 39, 41, 120}) {
    SCOPED_TRACE(size);
    Surface s = before;
    fonts.Draw(s, 10, 10, size, kInk, "COURSE 1");
    EXPECT_EQ(s, before);
    EXPECT_EQ(Fonts::TextWidth("COURSE 1", size), 8 * (size / 2));
  }
}

// A face of two hand-made glyphs in 8-pixel type: each paints exactly its
// mask at its offset from the pen, by blocks or, where the padded rows
// would cross the right edge, by bytes.
constexpr uint8_t X = 0xFF, _ = 0x00;
// 'a': 3 x 2 at (1, 2) from the pen; 'b': 2 x 1 at (0, 0), after 'a' in
// the pool.
constexpr uint8_t kHandMadePool[16 * 3] = {
    X, _, X, _, _, _, _, _, _, _, _, _, _, _, _, _,  // a, row 0
    _, X, _, _, _, _, _, _, _, _, _, _, _, _, _, _,  // a, row 1
    X, X, _, _, _, _, _, _, _, _, _, _, _, _, _, _,  // b
};
constexpr assets::GlyphMask kHandMadeGlyphs[] = {{U'a', 1, 2, 3, 2, 16, 0}, {U'b', 0, 0, 2, 1, 16, 32}};
constexpr assets::GlyphFace kHandMadeFace[] = {{8, kHandMadeGlyphs, kHandMadePool}};

class HandMadeFace : public ::testing::Test {
 protected:
  Surface Drawn(int x, int y, std::string_view text) const {
    Surface s = Patterned(40, 20);
    fonts.Draw(s, x, y, 8, kInk, text);
    return s;
  }
  std::vector<std::pair<int, int>> Inked(const Surface& s) const {
    std::vector<std::pair<int, int>> out;
    const Surface before = Patterned(40, 20);
    for (int y = 0; y < s.Height(); ++y) {
      for (int x = 0; x < s.Width(); ++x) {
        if (s.At(x, y) != before.At(x, y)) {
          EXPECT_EQ(s.At(x, y), kInk);
          out.push_back({x, y});
        }
      }
    }
    return out;
  }

  const Fonts fonts{kHandMadeFace};
};

TEST_F(HandMadeFace, PaintsExactlyTheMaskAtItsOffset) {
  using Pixels = std::vector<std::pair<int, int>>;
  const struct { int x, y; const char* text; Pixels inked; } cases[] = {
      {4, 5, "a", {{5, 7}, {7, 7}, {6, 8}}},            // by blocks
      {35, 5, "a", {{36, 7}, {38, 7}, {37, 8}}},        // by bytes at the right edge
      {37, 5, "a", {{38, 7}, {39, 8}}},                 // clipped at the right edge
      {-2, -2, "a", {{1, 0}, {0, 1}}},                  // clipped at the top-left
      {4, 5, "ba", {{4, 5}, {5, 5}, {9, 7}, {11, 7}, {10, 8}}},  // 'a' one half-em on
      {4, 5, "cb", {{8, 5}, {9, 5}}},                   // 'c' has no glyph
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(Inked(Drawn(c.x, c.y, c.text)), c.inked);
  }
}

}  // namespace
}  // namespace slalom
