// The two built-in sheets, checked pixel by pixel from what the game embeds.
#include "display/Sprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/unit/RiderProbe.h"

namespace slalom {
namespace {

using probe::Box;
using probe::kPoses;
using probe::PoseCell;
using probe::PoseFacts;

const Surface& Flags() {
  static const Surface sheet = FlagSheet();
  return sheet;
}

const Surface& Rider() {
  static const Surface sheet = RiderSheet();
  return sheet;
}

// ---- Both sheets ---------------------------------------------------------

struct SheetCase {
  const char* name;
  const Surface& (*sheet)();
  int width;
  std::set<uint8_t> imageColours;
};

const SheetCase kSheets[] = {
    {"flags", Flags, 320, {kBlack, kBlue, kRed, kLightBlue, kLightRed}},
    {"rider", Rider, 360, {kBlack, kRed, kYellow, kWhite, kLightRed}},
};

TEST(Sheets, SizesAndPureFields) {
  for (const SheetCase& c : kSheets) {
    SCOPED_TRACE(c.name);
    const Surface& s = c.sheet();
    ASSERT_EQ(s.Width(), c.width);
    ASSERT_EQ(s.Height(), 192);
    std::set<uint8_t> image, mask;
    for (int y = 0; y < 96; ++y) {
      for (int x = 0; x < s.Width(); ++x) {
        image.insert(s.At(x, y));
        mask.insert(s.At(x, y + 96));
      }
    }
    EXPECT_EQ(image, c.imageColours);
    EXPECT_EQ(mask, (std::set<uint8_t>{kBlack, kBrightWhite}));
  }
}

TEST(Sheets, NoImagePixelOutsideItsMask) {
  for (const SheetCase& c : kSheets) {
    const Surface& s = c.sheet();
    for (int y = 0; y < 96; ++y) {
      for (int x = 0; x < s.Width(); ++x) {
        if (s.At(x, y) == kBlack) continue;
        ASSERT_EQ(s.At(x, y + 96), kBlack) << c.name << " " << x << "," << y;
      }
    }
  }
}

// ---- Flags ---------------------------------------------------------------

struct FlagFacts {
  int poleTop, poleWidth, pennantFirst, pennantLast, pennantHeight, depth;
};

const FlagFacts kFlags[10] = {
    {0, 5, 1, 22, 22, 11},  {10, 5, 11, 32, 22, 11}, {19, 4, 20, 35, 16, 8}, {28, 4, 29, 44, 16, 8},
    {38, 4, 39, 54, 16, 8}, {48, 3, 49, 58, 10, 5},  {57, 3, 58, 67, 10, 5}, {66, 3, 67, 76, 10, 5},
    {76, 2, 77, 80, 4, 2},  {86, 2, 87, 90, 4, 2},
};

// The colour the shape rule gives a blue flag's pixel.
uint8_t BlueFlagPixel(const FlagFacts& f, int x, int y) {
  if (y >= f.poleTop && x < f.poleWidth) return kLightBlue;
  const int i = y - f.poleTop;
  if (i < 1 || i > f.pennantHeight) return kBlack;
  const int reach = std::min(i, f.pennantHeight + 1 - i);
  if (x == f.poleWidth) return kBlue;
  return x > f.poleWidth && x < f.poleWidth + reach ? kLightBlue : kBlack;
}

TEST(FlagSheet, EveryBlueFlagFollowsTheShapeRule) {
  for (int size = 0; size < 10; ++size) {
    const FlagFacts& f = kFlags[size];
    ASSERT_EQ(f.pennantFirst, f.poleTop + 1);
    ASSERT_EQ(f.pennantLast, f.poleTop + f.pennantHeight);
    for (int y = 0; y < 96; ++y) {
      for (int x = 0; x < 16; ++x) {
        ASSERT_EQ(Flags().At(size * 16 + x, y), BlueFlagPixel(f, x, y))
            << "size " << size << " at " << x << "," << y;
      }
    }
  }
}

// The table's own measures, read off the pixels: where the pole starts, how
// wide it is, which rows carry the seam, how deep the pennant reaches.
TEST(FlagSheet, MeasuresOfEverySize) {
  for (int size = 0; size < 10; ++size) {
    SCOPED_TRACE(size);
    const FlagFacts& f = kFlags[size];
    const int cx = size * 16;
    int top = 0;
    while (top < 96 && Flags().At(cx, top) == kBlack) ++top;
    EXPECT_EQ(top, f.poleTop);
    int pole = 0;
    while (Flags().At(cx + pole, 95) == kLightBlue) ++pole;
    EXPECT_EQ(pole, f.poleWidth);
    std::vector<int> seamRows;
    int depth = 0, right = 0;
    for (int y = 0; y < 96; ++y) {
      if (Flags().At(cx + f.poleWidth, y) == kBlue) seamRows.push_back(y);
      int run = 0;
      while (f.poleWidth + run < 16 && Flags().At(cx + f.poleWidth + run, y) != kBlack) ++run;
      depth = std::max(depth, run);
      for (int x = 0; x < 16; ++x) {
        if (Flags().At(cx + x, y) != kBlack) right = std::max(right, x);
      }
    }
    ASSERT_FALSE(seamRows.empty());
    EXPECT_EQ(seamRows.front(), f.pennantFirst);
    EXPECT_EQ(seamRows.back(), f.pennantLast);
    EXPECT_EQ(static_cast<int>(seamRows.size()), f.pennantHeight);
    EXPECT_EQ(depth, f.depth);
    EXPECT_EQ(right, f.poleWidth + f.pennantHeight / 2 - 1);
    // The tip, depth columns out, sits on the two middle rows.
    const int tipX = cx + f.poleWidth + f.depth - 1;
    EXPECT_NE(Flags().At(tipX, f.poleTop + f.pennantHeight / 2), kBlack);
    EXPECT_NE(Flags().At(tipX, f.poleTop + f.pennantHeight / 2 + 1), kBlack);
    EXPECT_EQ(Flags().At(tipX, f.poleTop + f.pennantHeight / 2 - 1), kBlack);
  }
  // The nearest flag fills its cell's width; the farthest is 4 x 10.
  EXPECT_NE(Flags().At(15, 11), kBlack);
  EXPECT_EQ(Flags().At(9 * 16 + 4, 88), kBlack);
}

uint8_t RedFor(uint8_t blue) {
  if (blue == kLightBlue) return kLightRed;
  if (blue == kBlue) return kRed;
  return blue;
}

TEST(FlagSheet, RedFlagsMirrorTheBlueOnes) {
  for (int size = 0; size < 10; ++size) {
    for (int y = 0; y < 96; ++y) {
      for (int x = 0; x < 16; ++x) {
        ASSERT_EQ(Flags().At(160 + size * 16 + 15 - x, y), RedFor(Flags().At(size * 16 + x, y)))
            << "size " << size << " at " << x << "," << y;
      }
    }
  }
}

TEST(FlagSheet, MasksAreTheBareSilhouettes) {
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 320; ++x) {
      const uint8_t expected = Flags().At(x, y) == kBlack ? kBrightWhite : kBlack;
      ASSERT_EQ(Flags().At(x, y + 96), expected) << x << "," << y;
    }
  }
}

// ---- Rider ---------------------------------------------------------------

Box ImageBox(const PoseCell& cell, bool (*keep)(uint8_t)) {
  Box b{PoseCell::kW, -1, PoseCell::kH, -1};
  for (int y = 0; y < PoseCell::kH; ++y) {
    for (int x = 0; x < PoseCell::kW; ++x) {
      if (!keep(cell.Image(x, y))) continue;
      b = {std::min(b.left, x), std::max(b.right, x), std::min(b.top, y), std::max(b.bottom, y)};
    }
  }
  return b;
}

void ExpectBox(const Box& got, const Box& want) {
  EXPECT_EQ(got.left, want.left);
  EXPECT_EQ(got.right, want.right);
  EXPECT_EQ(got.top, want.top);
  EXPECT_EQ(got.bottom, want.bottom);
}

bool AnyColour(uint8_t c) { return c != kBlack; }
bool BoardColour(uint8_t c) { return c == kWhite; }

class RiderPose : public ::testing::TestWithParam<int> {
 protected:
  const PoseFacts& facts() const { return kPoses[GetParam()]; }
  PoseCell cell() const { return PoseCell(Rider(), facts().cellX); }
};

TEST_P(RiderPose, UsesTheFigureColoursOnly) {
  std::set<uint8_t> used;
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 72; ++x) used.insert(cell().Image(x, y));
  }
  EXPECT_EQ(used, (std::set<uint8_t>{kBlack, kRed, kYellow, kWhite, kLightRed}));
}

TEST_P(RiderPose, FigureAndBoardExtents) {
  {
    SCOPED_TRACE("figure");
    ExpectBox(ImageBox(cell(), AnyColour), facts().figure);
  }
  {
    SCOPED_TRACE("board");
    const Box board = ImageBox(cell(), BoardColour);
    ExpectBox(board, facts().board);
    EXPECT_EQ(board.bottom - board.top + 1, 25);
  }
}

// The board is one convex piece: every row a single run of white.
TEST_P(RiderPose, BoardRowsAreSolidRuns) {
  const Box b = facts().board;
  for (int y = b.top; y <= b.bottom; ++y) {
    int first = -1, last = -1, count = 0;
    for (int x = 0; x < 72; ++x) {
      if (cell().Image(x, y) != kWhite) continue;
      if (first < 0) first = x;
      last = x;
      ++count;
    }
    ASSERT_GT(count, 0) << "row " << y;
    // Feet and legs may stand on it, so gaps are allowed only in ball or bar colours.
    for (int x = first; x <= last; ++x) {
      EXPECT_NE(cell().Image(x, y), kBlack) << x << "," << y;
    }
  }
}

// The head: a 9 x 9 dithered ball on the given centre, ringed one pixel
// wide above and at the sides (the neck joins it below).
TEST_P(RiderPose, HeadBallOnItsCentre) {
  const probe::Pt h = facts().head;
  int lit = 0;
  for (int dy = -4; dy <= 4; ++dy) {
    for (int dx = -4; dx <= 4; ++dx) {
      if (dx * dx + dy * dy > 16) continue;
      EXPECT_TRUE(probe::IsBallColour(cell().Image(h.x + dx, h.y + dy))) << dx << "," << dy;
      lit += probe::IsLit(cell().Image(h.x + dx, h.y + dy));
    }
  }
  EXPECT_GT(lit, 10);
  for (const probe::Pt out : {probe::Pt{-5, 0}, {5, 0}, {0, -5}}) {
    EXPECT_TRUE(cell().IsRim(h.x + out.x, h.y + out.y)) << out.x << "," << out.y;
    EXPECT_EQ(cell().Mask(h.x + out.x * 6 / 5, h.y + out.y * 6 / 5), kBrightWhite);
  }
}

// A hand: a 5 x 5 ball with cut corners on the given centre, with all three
// colours of the dither and a closed rim around it.
TEST_P(RiderPose, HandBallsOnTheirCentres) {
  for (const probe::Pt hand : {facts().leftHand, facts().rightHand}) {
    SCOPED_TRACE(::testing::Message() << "hand " << hand.x << "," << hand.y);
    std::set<uint8_t> colours;
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        if (std::abs(dx) == 2 && std::abs(dy) == 2) continue;
        const uint8_t c = cell().Image(hand.x + dx, hand.y + dy);
        EXPECT_TRUE(probe::IsBallColour(c)) << dx << "," << dy;
        colours.insert(c);
      }
    }
    EXPECT_TRUE(colours.count(kLightRed) && colours.count(kYellow));
    for (int dy = -3; dy <= 3; ++dy) {
      for (int dx = -3; dx <= 3; ++dx) {
        if (std::max(std::abs(dx), std::abs(dy)) != 3 || (std::abs(dx) == 3 && std::abs(dy) == 3)) {
          continue;
        }
        EXPECT_EQ(cell().Mask(hand.x + dx, hand.y + dy), kBlack) << dx << "," << dy;
      }
    }
  }
}

// Everything next to a ball's lit pixel or to the board is covered by the
// mask: the rim is there all round.
TEST_P(RiderPose, RimAroundBallsAndBoard) {
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 72; ++x) {
      if (!cell().NearBallOrBoard(x, y, 1)) continue;
      ASSERT_EQ(cell().Mask(x, y), kBlack) << x << "," << y;
    }
  }
}

// A rim pixel touches a ball or the board, and every ball pixel lies next
// to a lit one of the fine dither, so no rim pixel is more than two pixels
// from a lit or board pixel. A rim along a bar would be.
TEST_P(RiderPose, NoRimAwayFromBallsAndBoard) {
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 72; ++x) {
      if (!cell().IsRim(x, y)) continue;
      ASSERT_TRUE(cell().NearBallOrBoard(x, y, 2)) << x << "," << y;
    }
  }
}

// The limbs do show as bare bars: long stretches of plain red, three pixels
// across, with snow right beside them.
TEST_P(RiderPose, LimbBarsAreBare) {
  int bare = 0, besideWhite = 0;
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 72; ++x) {
      if (!cell().IsBareBar(x, y)) continue;
      ++bare;
      for (const probe::Pt d : {probe::Pt{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        besideWhite += cell().Mask(x + d.x, y + d.y) == kBrightWhite;
      }
    }
  }
  EXPECT_GE(bare, 20);
  EXPECT_GE(besideWhite, 20);
}

// A bar is about three pixels wide: crossing a bare bar along a row finds
// between two and four red pixels.
TEST_P(RiderPose, BarsAreAboutThreePixelsWide) {
  for (int y = 0; y < 96; ++y) {
    for (int x = 1; x < 72; ++x) {
      if (!cell().IsBareBar(x, y) || cell().Image(x - 1, y) != kBlack) continue;
      int run = 0;
      while (cell().Image(x + run, y) == kRed) ++run;
      if (cell().Image(x + run, y) != kBlack) continue;  // runs into another part
      EXPECT_GE(run, 2) << x << "," << y;
      EXPECT_LE(run, 4) << x << "," << y;
    }
  }
}

// The cells from left to right, as the race view picks them by the keys.
std::string PoseName(const ::testing::TestParamInfo<int>& info) {
  constexpr const char* kNames[5] = {"RightShift", "Right", "Upright", "Left", "LeftShift"};
  return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(Poses, RiderPose, ::testing::Range(0, 5), PoseName);

// A turned board's ends are its leftmost and rightmost pixels.
TEST(RiderSheet, TurnedBoardsRunAlongTheirAxes) {
  for (const PoseFacts& facts : kPoses) {
    if (!facts.turned) continue;
    SCOPED_TRACE(facts.cellX);
    const PoseCell cell(Rider(), facts.cellX);
    EXPECT_EQ(cell.Image(facts.axisLow.x, facts.axisLow.y), kWhite);
    EXPECT_EQ(cell.Image(facts.axisHigh.x, facts.axisHigh.y), kWhite);
    EXPECT_EQ(facts.axisLow.x, facts.board.left);
    EXPECT_EQ(facts.axisHigh.x, facts.board.right);
  }
}

TEST(RiderSheet, StraightBoardNarrowsToItsTip) {
  const PoseCell straight(Rider(), 144);
  auto whiteRun = [&](int y) {
    int first = -1, last = -1;
    for (int x = 0; x < 72; ++x) {
      if (straight.Image(x, y) != kWhite) continue;
      if (first < 0) first = x;
      last = x;
    }
    return std::pair(first, last);
  };
  EXPECT_EQ(whiteRun(67), std::pair(33, 34));
  EXPECT_EQ(whiteRun(91), std::pair(24, 46));
  for (int y = 68; y <= 91; ++y) {
    EXPECT_LE(whiteRun(y).first, whiteRun(y - 1).first) << y;
    EXPECT_GE(whiteRun(y).second, whiteRun(y - 1).second) << y;
  }
}

// Share of the covered pixels of two poses that coincide when one of them
// is turned left for right about the best vertical line.
double MirrorOverlap(const PoseCell& a, const PoseCell& b) {
  double best = 0;
  for (int axis2 = 60; axis2 <= 84; ++axis2) {
    int both = 0, either = 0;
    for (int y = 0; y < 96; ++y) {
      for (int x = 0; x < 72; ++x) {
        const bool inA = a.Mask(x, y) == kBlack;
        const bool inB = b.Mask(axis2 - x, y) == kBlack;
        both += inA && inB;
        either += inA || inB;
      }
    }
    best = std::max(best, static_cast<double>(both) / either);
  }
  return best;
}

TEST(RiderSheet, LeftPosesNearlyMirrorTheRightOnes) {
  const PoseCell hardRight(Rider(), 0), right(Rider(), 72), straight(Rider(), 144);
  const PoseCell left(Rider(), 216), hardLeft(Rider(), 288);
  EXPECT_GT(MirrorOverlap(hardRight, hardLeft), 0.6);
  EXPECT_GT(MirrorOverlap(right, left), 0.6);
  // A right pose is no mirror of the straight one.
  EXPECT_LT(MirrorOverlap(hardRight, straight), 0.45);
}

}  // namespace
}  // namespace slalom
