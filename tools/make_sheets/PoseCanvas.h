// One 72 x 96 rider cell being drawn: the picture, and for every pixel which
// part of the figure put it there, so the mask can ring the balls and the
// board but leave the limb bars bare.
#pragma once

#include <array>
#include <cstdint>

#include "display/Surface.h"

namespace slalom::sheets {

struct Point {
  double x;
  double y;
};

enum class Part : uint8_t { None, Bar, Ball, Board };

class PoseCanvas {
 public:
  static constexpr int kWidth = 72;
  static constexpr int kHeight = 96;

  // Corners in order around the quadrilateral; edges and corners included.
  void Board(const std::array<Point, 4>& corners);
  // A limb or trunk segment about three pixels wide.
  void Bar(Point a, Point b);
  // The 9 x 9 head ball.
  void Head(Point centre);
  // A 5 x 5 joint ball with its corners cut.
  void Joint(Point centre);

  // Copies the picture to sheet rows 0-95 and its mask to rows 96-191 at
  // column cellX: the silhouette, grown by one pixel around balls and board.
  void StampInto(Surface& sheet, int cellX) const;

 private:
  void Put(int x, int y, uint8_t colour, Part part);
  void BallPixel(int x, int y, Point centre, double radius);
  void LightenLoneShadows();
  bool Ringed(int x, int y) const;

  std::array<std::array<uint8_t, kWidth>, kHeight> colour_{};
  std::array<std::array<Part, kWidth>, kHeight> part_{};
};

}  // namespace slalom::sheets
