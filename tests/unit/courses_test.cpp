/*
 * Loads the courses into a fresh GameState and compares the gate counts, the decoded gate
 * positions and the stored strings with expected values. The decoding functions and the check for
 * well-formed strings are then called directly on short strings, including ones that must be
 * refused.
 */
#include <gtest/gtest.h>

#include "course/Courses.h"

namespace slalom {
namespace {

GameState Loaded() {
  GameState s;
  LoadCourses(s);
  return s;
}

TEST(Courses, GateCounts) {
  const GameState s = Loaded();
  const int16_t expected[kCourses] = {9, 11, 12, 14, 15, 16};
  for (int c = 0; c < kCourses; ++c) EXPECT_EQ(s.courseGates[c], expected[c]) << c;
}

TEST(Courses, DecodedGatesOfEveryCourse) {
  // (X, Y) by gate index for each course.
  const std::vector<std::vector<std::pair<int, int>>> table = {
      {{20, 10}, {-20, 10}, {-20, 100}, {30, 230}, {-50, 350}, {40, 520}, {-60, 660}, {-20, 780}, {20, 780}},
      {{20, 10}, {-20, 10}, {-20, 80}, {30, 170}, {-40, 270}, {50, 390}, {-50, 470}, {20, 620}, {-70, 730},
       {-20, 830}, {20, 830}},
      {{20, 10}, {-20, 10}, {-20, 90}, {40, 180}, {-50, 260}, {50, 350}, {-40, 430}, {60, 540}, {-50, 620},
       {30, 740}, {20, 880}, {-20, 880}},
      {{20, 10}, {-20, 10}, {-10, 90}, {20, 200}, {-30, 290}, {40, 390}, {-60, 480}, {40, 570}, {-50, 660},
       {50, 760}, {-30, 830}, {10, 930}, {20, 1020}, {-20, 1020}},
      {{20, 10}, {-20, 10}, {-30, 90}, {50, 190}, {-50, 270}, {50, 370}, {-50, 430}, {30, 560}, {-40, 670},
       {60, 750}, {-50, 860}, {20, 960}, {-40, 1050}, {-20, 1190}, {20, 1190}},
      {{20, 10}, {-20, 10}, {-20, 90}, {40, 180}, {-50, 250}, {30, 370}, {-60, 460}, {30, 580}, {-60, 680},
       {40, 770}, {-40, 870}, {50, 940}, {-40, 1050}, {30, 1160}, {20, 1260}, {-20, 1260}},
  };
  const GameState s = Loaded();
  for (int c = 0; c < kCourses; ++c) {
    // Stops here if the counts differ, before the loop below could index past the end of a table
    // row.
    ASSERT_EQ(static_cast<int>(table[c].size()), s.courseGates[c]);
    for (int g = 0; g < kMaxGates; ++g) {
      // Slots past the course's last gate must hold (0, 0).
      const auto want = g < s.courseGates[c] ? table[c][g] : std::pair<int, int>{0, 0};
      EXPECT_EQ(s.gateX[g][c], want.first) << "course " << c << " gate " << g;
      EXPECT_EQ(s.gateY[g][c], want.second) << "course " << c << " gate " << g;
    }
    EXPECT_EQ(s.courseData[c], kCourseStrings[c]);
  }
}

TEST(Courses, CodesAndWellFormedness) {
  // A gate takes four characters, two hex digits for X and two for Y. X counts tens from hex 20:
  // 0x22 is 34, so (34 - 32) * 10 = 20, while 0x1E is 30 and gives -20. Y is ten times its code:
  // 0x7E is 126, giving 1260.
  EXPECT_EQ(DecodeGateX("2201", 0), 20);
  EXPECT_EQ(DecodeGateX("1E01", 0), -20);
  EXPECT_EQ(DecodeGateX("1900", 0), -70);
  EXPECT_EQ(DecodeGateX("2600", 0), 60);
  EXPECT_EQ(DecodeGateY("227E", 0), 1260);
  EXPECT_TRUE(IsWellFormedCourse(""));
  EXPECT_FALSE(IsWellFormedCourse("22011"));      // not whole records
  EXPECT_FALSE(IsWellFormedCourse("22g1"));       // not a hex digit
  EXPECT_FALSE(IsWellFormedCourse("2a01"));       // lower case is not used
  EXPECT_FALSE(IsWellFormedCourse(std::string(84, '1')));  // 21 gates
  // 80 characters make 20 gates, which is still accepted.
  EXPECT_TRUE(IsWellFormedCourse(std::string(80, '1')));
}

}  // namespace
}  // namespace slalom
