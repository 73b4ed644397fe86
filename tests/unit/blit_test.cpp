// Raster blits and the masked blit, alone and with the game's own sheets.
#include <gtest/gtest.h>

#include <string>

#include "display/Sprites.h"
#include "display/Surface.h"
#include "tests/unit/RiderProbe.h"

namespace slalom {
namespace {

// A surface whose every pixel has its own value, so misplaced pixels show.
Surface Numbered(int w, int h, int salt) {
  // A step right adds 7 and a step down adds 3, modulo 16, so a blit that is off by one pixel in
  // either direction reads a different index at each pixel. The mask keeps the indexes in 0 to 15.
  Surface s(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) s.Set(x, y, static_cast<uint8_t>((x * 7 + y * 3 + salt) & 15));
  }
  return s;
}

uint8_t Combine(uint8_t d, uint8_t s, RasterOp op) {
  switch (op) {
    case RasterOp::Copy:
      return s;
    case RasterOp::And:
      return d & s;
    case RasterOp::Xor:
      return d ^ s;
  }
  return d;
}

// Pixel by pixel: a pixel is written only where it lies on both surfaces.
Surface ReferenceBlit(Surface dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
                      RasterOp op) {
  // dst is a by-value copy, so the caller's surface stays as it was and can start the next case. A
  // zero w or h skips the work and returns that copy unchanged.
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      // Both sides are tested before At or Set. A skipped pixel does not shift the others: source
      // and destination stay paired by the same col and row.
      if (!dst.Contains(dx + col, dy + row) || !src.Contains(sx + col, sy + row)) continue;
      dst.Set(dx + col, dy + row,
              Combine(dst.At(dx + col, dy + row), src.At(sx + col, sy + row), op));
    }
  }
  return dst;
}

// The source index equals the column and the destination index the row, so one 16 x 16 blit covers
// all 256 pairs. At (5, 3), Copy must give 5, And 5 & 3 = 1, and Xor 5 ^ 3 = 6.
TEST(BitBlt, CombinesEveryPairOfPaletteIndexes) {
  Surface src(16, 16), dst(16, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      src.Set(x, y, static_cast<uint8_t>(x));
      dst.Set(x, y, static_cast<uint8_t>(y));
    }
  }
  for (const RasterOp op : {RasterOp::Copy, RasterOp::And, RasterOp::Xor}) {
    Surface out = dst;
    BitBlt(out, 0, 0, 16, 16, src, 0, 0, op);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        ASSERT_EQ(out.At(x, y), Combine(static_cast<uint8_t>(y), static_cast<uint8_t>(x), op))
            << static_cast<int>(op) << " " << x << "," << y;
      }
    }
  }
}

TEST(BitBlt, XorTwiceRestoresThePicture) {
  const Surface picture = Numbered(20, 12, 5);
  const Surface sprite = Numbered(8, 6, 11);
  Surface out = picture;
  BitBlt(out, 3, 4, 8, 6, sprite, 0, 0, RasterOp::Xor);
  // Without this check a blit that wrote nothing would also pass, as the second Xor cancels the
  // first: (d ^ s) ^ s = d.
  EXPECT_NE(out, picture);
  BitBlt(out, 3, 4, 8, 6, sprite, 0, 0, RasterOp::Xor);
  EXPECT_EQ(out, picture);
}

TEST(BitBlt, CopyLeavesTheSourceAndTheRestOfTheDestination) {
  const Surface src = Numbered(10, 10, 1);
  const Surface before = Numbered(12, 9, 9);
  Surface dst = before;
  BitBlt(dst, 4, 2, 5, 3, src, 2, 6, RasterOp::Copy);
  EXPECT_EQ(src, Numbered(10, 10, 1));
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 12; ++x) {
      // The rectangle's corner goes from (2, 6) in src to (4, 2) in dst, so destination pixel (x,
      // y) comes from (x - 2, y + 4). src is read only inside the rectangle, because elsewhere
      // that position can lie off it: x = 0 would give column -2.
      const bool inside = x >= 4 && x < 9 && y >= 2 && y < 5;
      EXPECT_EQ(dst.At(x, y), inside ? src.At(x - 2, y + 4) : before.At(x, y)) << x << "," << y;
    }
  }
}

struct ClipCase {
  const char* name;
  int dx, dy, w, h, sx, sy;
};

// Destination 12 x 9, source 10 x 10, a 5 x 4 rectangle unless noted.
const ClipCase kClipCases[] = {
    {"inside", 3, 2, 5, 4, 1, 1},
    {"over the left edge", -2, 3, 5, 4, 0, 0},
    {"over the right edge", 9, 3, 5, 4, 0, 0},
    {"over the top edge", 4, -3, 5, 4, 0, 0},
    {"over the bottom edge", 4, 7, 5, 4, 0, 0},
    {"over the top-left corner", -3, -1, 5, 4, 2, 2},
    {"over the bottom-right corner", 10, 8, 5, 4, 2, 2},
    {"larger than the destination", -4, -4, 20, 20, 0, 0},
    {"just left of it", -5, 2, 5, 4, 0, 0},
    {"just right of it", 12, 2, 5, 4, 0, 0},
    {"just above it", 2, -4, 5, 4, 0, 0},
    {"just below it", 2, 9, 5, 4, 0, 0},
    {"far outside", 400, -300, 5, 4, 0, 0},
    {"source off its left and top", 2, 2, 5, 4, -2, -1},
    {"source off its right and bottom", 2, 2, 5, 4, 7, 8},
    {"empty", 2, 2, 0, 4, 0, 0},
};

// With the source corner at (-2, -1), the first two columns and the first row have no source
// pixel. The destination corner is (2, 2), so just columns 4 to 6 and rows 3 to 5 are written.
// Cases that miss a surface entirely must give the destination back unchanged.
TEST(BitBlt, ClipsToBothSurfaces) {
  const Surface src = Numbered(10, 10, 3);
  const Surface dst = Numbered(12, 9, 8);
  for (const ClipCase& c : kClipCases) {
    for (const RasterOp op : {RasterOp::Copy, RasterOp::And, RasterOp::Xor}) {
      Surface out = dst;
      BitBlt(out, c.dx, c.dy, c.w, c.h, src, c.sx, c.sy, op);
      EXPECT_EQ(out, ReferenceBlit(dst, c.dx, c.dy, c.w, c.h, src, c.sx, c.sy, op))
          << c.name << ", op " << static_cast<int>(op);
    }
  }
}

// A two-cell sheet, 3 x 96 each: column 0 outside the sprite (white mask,
// black image), column 1 inside it (black mask, coloured image), column 2
// its outline (black mask, black image).
Surface TinySheet() {
  // Rows 0 to 95 hold the images and rows 96 to 191 the masks. Pixels not set here count on a new
  // Surface being black, which gives column 2 its black mask and black image.
  Surface sheet(6, 192);
  for (int y = 0; y < 96; ++y) {
    for (int cell = 0; cell < 2; ++cell) {
      sheet.Set(cell * 3 + 0, y + 96, kBrightWhite);
      sheet.Set(cell * 3 + 1, y, static_cast<uint8_t>(cell == 0 ? kLightRed : kLightBlue));
    }
  }
  return sheet;
}

TEST(MaskedBlit, KeepsPaintsOrOutlinesEachPixel) {
  const Surface sheet = TinySheet();
  for (const uint8_t ground : {kBrightWhite, kLightCyan, kBlue, kBlack}) {
    Surface out(9, 100);
    out.FillBox(0, 0, 8, 99, ground);
    // The source column 3 picks the second cell; light red in the result would mean that the first
    // was used. The cell lands on columns 3 to 5 and rows 2 to 97, with ground left on all sides.
    MaskedBlit(out, 3, 2, sheet, 3, 3);
    for (int y = 0; y < 100; ++y) {
      const bool rows = y >= 2 && y < 98;
      EXPECT_EQ(out.At(2, y), ground);
      EXPECT_EQ(out.At(3, y), ground) << "outside the sprite";
      EXPECT_EQ(out.At(4, y), rows ? uint8_t{kLightBlue} : ground) << "sprite colour";
      EXPECT_EQ(out.At(5, y), rows ? uint8_t{kBlack} : ground) << "outline";
      EXPECT_EQ(out.At(6, y), ground) << "beyond the cell";
    }
  }
}

TEST(MaskedBlit, ClipsAtTheEdges) {
  const Surface sheet = FlagSheet();
  const Surface ground = Numbered(40, 100, 2);
  const struct {
    int dx, dy;
  } cases[] = {{-8, 10}, {30, 10}, {10, -50}, {10, 60}, {-20, 0}, {40, 0}};
  for (const auto c : cases) {
    Surface out = ground;
    MaskedBlit(out, c.dx, c.dy, sheet, 0, 16);
    // The mask must go first: over ground 11 with mask 0 and image 9, And gives 0 and Xor then
    // gives 9. In the other order the And would wipe the image colour to 0.
    Surface expected = ReferenceBlit(ground, c.dx, c.dy, 16, 96, sheet, 0, 96, RasterOp::And);
    expected = ReferenceBlit(expected, c.dx, c.dy, 16, 96, sheet, 0, 0, RasterOp::Xor);
    EXPECT_EQ(out, expected) << c.dx << "," << c.dy;
  }
}

// Over the sky a flag changes exactly its pole and pennant pixels.
TEST(MaskedBlit, FlagOverSkyChangesOnlyPoleAndPennant) {
  const Surface sheet = FlagSheet();
  constexpr int kDx = 12, kDy = 10;
  for (int cell = 0; cell < 20; ++cell) {
    SCOPED_TRACE(cell);
    Surface sky(40, 120);
    sky.FillBox(0, 0, 39, 119, kLightCyan);
    MaskedBlit(sky, kDx, kDy, sheet, cell * 16, 16);
    for (int y = 0; y < 120; ++y) {
      for (int x = 0; x < 40; ++x) {
        const bool inCell = x >= kDx && x < kDx + 16 && y >= kDy && y < kDy + 96;
        // Outside the cell, black stands for "no flag pixel" and the sheet is not read, so a
        // neighbouring cell's colours cannot slip into the expected value.
        const uint8_t flag = inCell ? sheet.At(cell * 16 + x - kDx, y - kDy) : uint8_t{kBlack};
        ASSERT_EQ(sky.At(x, y), flag != kBlack ? flag : uint8_t{kLightCyan}) << x << "," << y;
      }
    }
  }
}

// Beside the pole, the sky shows right above and right below the pennant.
TEST(MaskedBlit, SkyAboveAndBelowThePennant) {
  const Surface sheet = FlagSheet();
  const struct {
    int top, pole, height;
  } sizes[10] = {
      {0, 5, 22},  {10, 5, 22}, {19, 4, 16}, {28, 4, 16}, {38, 4, 16},
      {48, 3, 10}, {57, 3, 10}, {66, 3, 10}, {76, 2, 4},  {86, 2, 4},
  };
  for (int size = 0; size < 10; ++size) {
    for (const int red : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << "size " << size << (red ? " red" : " blue"));
      Surface sky(16, 96);
      sky.FillBox(0, 0, 15, 95, kLightCyan);
      MaskedBlit(sky, 0, 0, sheet, size * 16 + red * 160, 16);
      const auto& s = sizes[size];
      // Red flags mirror the blue ones within the 16-pixel cell: column c becomes 15 - c. With a
      // pole 5 wide, the blue pole ends at column 4 and its pennant starts at 5; in red these are
      // columns 11 and 10.
      const int seam = red ? 15 - s.pole : s.pole;
      const int poleEdge = red ? 16 - s.pole : s.pole - 1;
      EXPECT_EQ(sky.At(seam, s.top), kLightCyan) << "above the pennant";
      EXPECT_EQ(sky.At(seam, s.top + s.height + 1), kLightCyan) << "below the pennant";
      EXPECT_EQ(sky.At(seam, 95), kLightCyan) << "at the foot";
      EXPECT_EQ(sky.At(seam, s.top + 1), red ? kRed : kBlue) << "seam";
      EXPECT_EQ(sky.At(poleEdge, s.top + s.height + 1), red ? kLightRed : kLightBlue) << "pole";
      // The first size starts at row 0, so it has no row above the pole to read.
      if (s.top > 0) {
        EXPECT_EQ(sky.At(poleEdge, s.top - 1), kLightCyan) << "above the pole";
      }
    }
  }
}

// Over white snow the rider has a thin black outline round the head, the
// joints and the board, and none along the bare limbs.
TEST(MaskedBlit, RiderOverSnowIsOutlinedAtBallsAndBoardOnly) {
  const Surface sheet = RiderSheet();
  for (const probe::PoseFacts& pose : probe::kPoses) {
    SCOPED_TRACE(pose.cellX);
    Surface snow(72, 96);
    snow.FillBox(0, 0, 71, 95, kBrightWhite);
    MaskedBlit(snow, 0, 0, sheet, pose.cellX, 72);
    const probe::PoseCell cell(sheet, pose.cellX);
    const probe::Pt h = pose.head;
    EXPECT_EQ(snow.At(h.x - 5, h.y), kBlack);
    EXPECT_EQ(snow.At(h.x + 5, h.y), kBlack);
    EXPECT_EQ(snow.At(h.x, h.y - 5), kBlack);
    EXPECT_EQ(snow.At(h.x, h.y - 6), kBrightWhite);
    // The checks in the loop sit behind conditions; these counts prove that each pose really
    // reached them.
    int outlined = 0, bareSides = 0;
    for (int y = 0; y < 96; ++y) {
      for (int x = 0; x < 72; ++x) {
        const bool nextToBall = cell.NearBallOrBoard(x, y, 1);
        if (nextToBall && cell.Image(x, y) == kBlack) {
          ++outlined;
          ASSERT_EQ(snow.At(x, y), kBlack) << "outline at " << x << "," << y;
        }
        if (!cell.IsBareBar(x, y)) continue;
        // A black image pixel beside a bare bar must have a white mask, or it would show as black
        // on the snow. Image also reads as black outside the cell, so bare bars have to keep off
        // the cell's border, as the figure boxes in kPoses do, for snow.At to stay on its surface.
        for (const probe::Pt d : {probe::Pt{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
          if (cell.Image(x + d.x, y + d.y) != kBlack) continue;
          ++bareSides;
          ASSERT_EQ(snow.At(x + d.x, y + d.y), kBrightWhite) << "beside a limb " << x << "," << y;
        }
      }
    }
    EXPECT_GT(outlined, 100);
    EXPECT_GT(bareSides, 20);
  }
}

}  // namespace
}  // namespace slalom
