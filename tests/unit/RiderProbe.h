// What the rider sheet must show, pose by pose, and probes that tell its
// parts apart by colour: bars are plain red, the head and joint balls are
// dithered with light red and yellow ("lit" pixels), the board is white.
#pragma once

#include <algorithm>
#include <cstdint>

#include "display/Palette.h"
#include "display/Surface.h"

namespace slalom::probe {

struct Pt {
  int x;
  int y;
};

struct Box {
  int left, right, top, bottom;  // all included
};

struct PoseFacts {
  int cellX;
  Pt head;
  Pt leftHand, rightHand;
  Box board;
  bool turned;           // the board lies slanted, tip to one side
  Pt axisLow, axisHigh;  // then: its ends on its leftmost and rightmost columns
  Box figure;
};

// Coordinates within the 72 x 96 cell.
inline constexpr PoseFacts kPoses[5] = {
    // cell, head, hands, board box, turned, axis ends, figure box
    {0, {46, 32}, {26, 60}, {64, 60}, {15, 51, 69, 93},
     true, {15, 85}, {51, 74}, {15, 66, 28, 93}},
    {72, {40, 24}, {26, 54}, {52, 56}, {19, 49, 69, 93},
     true, {19, 90}, {49, 73}, {19, 54, 20, 93}},
    {144, {36, 20}, {30, 58}, {42, 56}, {24, 46, 67, 91},
     false, {}, {}, {23, 47, 16, 91}},
    {216, {34, 24}, {20, 58}, {46, 56}, {23, 53, 69, 93},
     true, {23, 73}, {53, 90}, {18, 53, 20, 93}},
    {288, {30, 32}, {12, 60}, {58, 58}, {21, 57, 69, 93},
     true, {21, 74}, {57, 85}, {10, 60, 28, 93}},
};

inline bool IsLit(uint8_t c) { return c == kLightRed || c == kYellow; }
inline bool IsBallColour(uint8_t c) { return IsLit(c) || c == kRed; }

// One pose cell of the sheet: its image and mask, 72 x 96, with pixels
// outside the cell reading as empty.
class PoseCell {
 public:
  static constexpr int kW = 72;
  static constexpr int kH = 96;

  PoseCell(const Surface& sheet, int cellX) : sheet_(sheet), cellX_(cellX) {}

  static bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < kW && y < kH; }
  uint8_t Image(int x, int y) const {
    return Inside(x, y) ? sheet_.At(cellX_ + x, y) : uint8_t{kBlack};
  }
  uint8_t Mask(int x, int y) const {
    return Inside(x, y) ? sheet_.At(cellX_ + x, y + kH) : uint8_t{kBrightWhite};
  }
  // Black in the mask but black in the image too: the outline.
  bool IsRim(int x, int y) const { return Mask(x, y) == kBlack && Image(x, y) == kBlack; }

  // Whether a lit ball pixel or a board pixel lies within `reach` pixels
  // (horizontally, vertically or diagonally).
  bool NearBallOrBoard(int x, int y, int reach) const {
    for (int dy = -reach; dy <= reach; ++dy) {
      for (int dx = -reach; dx <= reach; ++dx) {
        const uint8_t c = Image(x + dx, y + dy);
        if (IsLit(c) || c == kWhite) return true;
      }
    }
    return false;
  }

  // A pixel of a limb or trunk bar away from every ball and the board: the
  // rim of a ball reaches two pixels from its nearest lit pixel and the
  // bar's neighbours one more, so three pixels clear of them.
  bool IsBareBar(int x, int y) const { return Image(x, y) == kRed && !NearBallOrBoard(x, y, 3); }

 private:
  const Surface& sheet_;
  int cellX_;
};

}  // namespace slalom::probe
