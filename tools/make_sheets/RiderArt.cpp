#include "tools/make_sheets/RiderArt.h"

namespace slalom::sheets {
namespace {

// The left-turn poses start as mirror images of the right-turn ones about
// a vertical line (axis2 is twice its column); their hands are then set on
// their own. Boards mirror about the middle of the cell.
Point Mirror(Point p, double axis2) { return {axis2 - p.x, p.y}; }
Pair Mirror(Pair p, double axis2) { return {Mirror(p.right, axis2), Mirror(p.left, axis2)}; }

// Crouched low, leaning hard into a right turn, arms wide, tip swung right.
constexpr Pose kHardRight = {
    {46, 32}, {44, 40},
    {{37, 38}, {51, 42}}, {{30, 48}, {59, 50}}, {{26, 60}, {64, 60}},
    {{35, 56}, {43, 58}}, {{31, 68}, {46, 66}}, {{28, 82}, {41, 78}},
    {{{15, 85}, {47, 69}, {51, 74}, {30, 93}}},
};

// Leaning a little into a right turn.
constexpr Pose kRight = {
    {40, 24}, {39, 31},
    {{32, 33}, {45, 36}}, {{26, 43}, {50, 45}}, {{26, 54}, {52, 56}},
    {{33, 53}, {40, 55}}, {{30, 68}, {42, 67}}, {{30, 86}, {40, 79}},
    {{{19, 90}, {46, 69}, {49, 73}, {37, 93}}},
};

// Upright, arms hanging, board pointing straight down the slope.
constexpr Pose kStraight = {
    {36, 20}, {36, 27},
    {{29, 31}, {43, 31}}, {{25, 44}, {45, 43}}, {{30, 58}, {42, 56}},
    {{33, 50}, {39, 50}}, {{30, 66}, {41, 66}}, {{31, 85}, {39, 85}},
    {{{33, 67}, {34, 67}, {46, 91}, {24, 91}}},
};

Pose LeftFrom(const Pose& right, double axis2, Pair hands) {
  Pose p;
  p.head = Mirror(right.head, axis2);
  p.neck = Mirror(right.neck, axis2);
  p.shoulder = Mirror(right.shoulder, axis2);
  p.elbow = Mirror(right.elbow, axis2);
  p.hand = hands;
  p.hip = Mirror(right.hip, axis2);
  p.knee = Mirror(right.knee, axis2);
  p.foot = Mirror(right.foot, axis2);
  for (int i = 0; i < 4; ++i) p.board[i] = Mirror(right.board[3 - i], 72);
  return p;
}

Pose MakeHardLeft() {
  Pose p = LeftFrom(kHardRight, 76, {{12, 60}, {58, 58}});
  p.elbow.right = {50, 47};  // the right hand reaches further out than in the mirror
  return p;
}

void DrawLimbs(PoseCanvas& c, const Pose& p) {
  const Point pelvis = {(p.hip.left.x + p.hip.right.x) / 2, (p.hip.left.y + p.hip.right.y) / 2};
  c.Bar(p.neck, pelvis);
  c.Bar(p.hip.left, p.hip.right);
  for (const bool left : {true, false}) {
    auto at = [left](const Pair& pair) { return left ? pair.left : pair.right; };
    c.Bar(p.neck, at(p.shoulder));
    c.Bar(at(p.shoulder), at(p.elbow));
    c.Bar(at(p.elbow), at(p.hand));
    c.Bar(at(p.hip), at(p.knee));
    c.Bar(at(p.knee), at(p.foot));
  }
}

void DrawJoints(PoseCanvas& c, const Pose& p) {
  c.Joint(p.neck);
  for (const Pair* pair : {&p.shoulder, &p.elbow, &p.hand, &p.hip, &p.knee, &p.foot}) {
    c.Joint(pair->left);
    c.Joint(pair->right);
  }
  c.Head(p.head);
}

}  // namespace

const std::array<Pose, 5>& RiderPoses() {
  static const std::array<Pose, 5> poses = {
      kHardRight, kRight, kStraight, LeftFrom(kRight, 74, {{20, 58}, {46, 56}}), MakeHardLeft()};
  return poses;
}

Surface BuildRiderSheet() {
  Surface sheet(5 * PoseCanvas::kWidth, 2 * PoseCanvas::kHeight);
  for (int n = 0; n < 5; ++n) {
    const Pose& pose = RiderPoses()[n];
    PoseCanvas canvas;
    canvas.Board(pose.board);  // under the feet
    DrawLimbs(canvas, pose);
    DrawJoints(canvas, pose);
    canvas.StampInto(sheet, n * PoseCanvas::kWidth);
  }
  return sheet;
}

}  // namespace slalom::sheets
