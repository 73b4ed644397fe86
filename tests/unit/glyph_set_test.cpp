/*
 * Checks the glyphs built into the game from two sides. The embedded faces must hold the whole
 * character set in each pixel size, in order and with well-formed masks. Then the texts are built
 * with the game's own functions from extreme and ordinary values, and each character is looked up
 * through Fonts in the size it is drawn in.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "assets/GlyphData.h"
#include "assets/GlyphSet.h"
#include "display/HighScore.h"
#include "display/Hud.h"
#include "display/Screens.h"
#include "display/Text.h"
#include "state/GameState.h"

namespace slalom {
namespace {

using assets::GlyphFace;
using assets::GlyphMask;

// Returns null for a size without a face. The result points into the embedded faces, not at a
// copy.
const GlyphFace* EmbeddedFace(int size) {
  for (const GlyphFace& face : assets::GlyphFaces()) {
    if (face.pixelSize == size) return &face;
  }
  return nullptr;
}

// Pads to at least four digits, so the letter A becomes U+0041. Even eight digits fit into the 16
// bytes.
std::string Hex(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

TEST(EmbeddedGlyphs, OneFaceOfTheWholeSetInEachSize) {
  constexpr auto kSet = assets::GlyphSet();
  ASSERT_EQ(assets::GlyphFaces().size(), std::size(assets::kGlyphPixelSizes));
  const Fonts fonts;
  for (int size : assets::kGlyphPixelSizes) {
    SCOPED_TRACE(size);
    const GlyphFace* face = EmbeddedFace(size);
    ASSERT_NE(face, nullptr);
    // Must stop the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(face->glyphs.size(), kSet.size());
    for (std::size_t k = 0; k < kSet.size(); ++k) {
      EXPECT_EQ(face->glyphs[k].code, kSet[k]) << "entry " << k;  // sorted: found by bisection
      const GlyphMask* g = fonts.Find(size, kSet[k]);
      ASSERT_NE(g, nullptr) << Hex(kSet[k]);
      EXPECT_EQ(g->code, kSet[k]);
    }
  }
}

// Block painting reads whole padded rows: the padding must be blank and
// inside the pool. Every glyph but the space has ink.
TEST(EmbeddedGlyphs, MasksArePaddedRowsInsideTheirPool) {
  for (const GlyphFace& face : assets::GlyphFaces()) {
    for (const GlyphMask& g : face.glyphs) {
      SCOPED_TRACE(Hex(g.code) + " at " + std::to_string(face.pixelSize));
      ASSERT_EQ(g.stride % 16, 0);
      ASSERT_GE(g.stride, g.width);
      // Together these three demand the smallest multiple of 16 that holds the width: 17 needs 32,
      // while 16 needs 16 and may not take 32.
      ASSERT_LT(g.stride, g.width + 16);
      // The end of the last row, padding included, may touch the end of the pool but not pass it.
      ASSERT_LE(g.offset + static_cast<std::size_t>(g.stride) * g.height, face.masks.size());
      const uint8_t* m = face.masks.data() + g.offset;
      int ink = 0;
      for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.stride; ++x) {
          const uint8_t b = m[y * g.stride + x];
          ASSERT_TRUE(b == 0x00 || b == 0xFF) << x << "," << y;
          if (x >= g.width) {
            ASSERT_EQ(b, 0x00) << "padding at " << x << "," << y;
          }
          ink += b != 0;
        }
      }
      // Works both ways: a space with ink fails just as a blank letter does. Padding cannot add to
      // the count, as it was found blank above.
      EXPECT_EQ(ink > 0, g.code != U' ');
    }
  }
}

// Every character of every text the game draws, over the whole range of
// the values in it, has a glyph in the size it is drawn in.
std::vector<std::pair<std::string, int>> TextsTheGameDraws() {
  // Each text is paired with the pixel size it is looked up in, as a glyph may exist in one size
  // and not in another.
  std::vector<std::pair<std::string, int>> texts = {
      {std::string(kGameTitle), 80}, {std::string(kCredit), 40}, {std::string(kHudHeader), 40},
      {std::string(kHighScoreHeading), 40}, {std::string(kGoalWord), 80},
      {std::string(kTimeWord), 80}, {std::string(kScoreWord), 80},
  };
  GameState starting;
  starting.raceTime = 5;
  texts.push_back({std::string(HudBannerFor(starting).text.view()), 80});  // START
  // Both ends of the 16-bit range, the sign, and numbers of one to five digits.
  for (int v : {-32768, -999, -1, 0, 7, 99, 999, 1000, 32767}) {
    GameState s;
    s.twipsY = 15;
    s.courseNo = static_cast<int16_t>(v % 6);
    s.raceTime = static_cast<int16_t>(v);
    // Dividing by 3 gives speeds with a fraction, such as 7 / 3.
    s.speed = static_cast<float>(v) / 3;
    s.missCount = static_cast<int16_t>(v);
    s.countdown = static_cast<int16_t>(v);
    s.bestTime.fill(static_cast<int16_t>(v));
    s.hiScore.fill(static_cast<int16_t>(v));
    texts.push_back({std::string(HudCourseLabel(s).view()), 40});
    texts.push_back({std::string(HudValueLine(s).view()), 40});
    texts.push_back({std::string(HudBannerFor(s).text.view()), 80});
    for (int course = 0; course < kCourses; ++course) texts.push_back({std::string(HighScoreRow(s, course).view()), 40});
  }
  return texts;
}

TEST(GlyphSet, HoldsEveryCharacterTheGameDraws) {
  const Fonts fonts;
  for (const auto& [text, size] : TextsTheGameDraws()) {
    SCOPED_TRACE(text);
    for (std::size_t i = 0; i < text.size();) {
      // Moves i past the character it reads, which may take several bytes; the loop has no step of
      // its own.
      const char32_t c = NextCodePoint(text, i);
      EXPECT_NE(fonts.Find(size, c), nullptr) << Hex(c);
    }
  }
}

}  // namespace
}  // namespace slalom
