#include <gtest/gtest.h>

#include "course/Courses.h"
#include "simulation/GateJudge.h"

namespace slalom {
namespace {

// Course 1 (gates (20,10) (-20,10) (-20,100) (30,230) ...) before its run.
class GateJudge : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadCourses(s);
    s.courseNo = 0;
    s.gateCount = s.courseGates[0];
  }
  void At(int x, int y) {
    s.posX = static_cast<int16_t>(x);
    s.posY = static_cast<int16_t>(y);
    JudgeGates(s);
  }
  GameState s;
};

TEST_F(GateJudge, LevelWithAGateIsNotYetBeyondIt) {
  At(0, 10);
  EXPECT_EQ(s.nextGate, 0);
  At(0, 11);
  EXPECT_EQ(s.nextGate, 2);  // the start pair in one call
  EXPECT_EQ(s.missCount, 0);
}

TEST_F(GateJudge, StartPairMissesExactlyOneFromOutside) {
  const struct { int x, misses; } cases[] = {{-20, 0}, {20, 0}, {21, 1}, {-21, 1}, {-500, 1}, {500, 1}};
  for (auto c : cases) {
    s.nextGate = 0;
    s.missCount = 0;
    At(c.x, 11);
    EXPECT_EQ(s.nextGate, 2);
    EXPECT_EQ(s.missCount, c.misses) << c.x;
  }
}

TEST_F(GateJudge, ExactlyAtTheFlagPassesBlueAndRed) {
  s.nextGate = 2;  // blue at (-20, 100)
  At(-20, 101);
  EXPECT_EQ(s.missCount, 0);
  At(30, 231);  // red at (30, 230)
  EXPECT_EQ(s.missCount, 0);
  EXPECT_EQ(s.nextGate, 4);
  At(-49, 351);  // blue at (-50, 350), one unit to its right
  EXPECT_EQ(s.missCount, 1);
}

TEST_F(GateJudge, AtMostTwoGatesPerTick) {
  s.nextGate = 2;
  At(0, 400);  // beyond gates 2, 3 and 4
  EXPECT_EQ(s.nextGate, 4);
  EXPECT_EQ(s.missCount, 2);
  At(-60, 400);  // gate 4 judged with this tick's X
  EXPECT_EQ(s.nextGate, 5);
  EXPECT_EQ(s.missCount, 2);
}

TEST_F(GateJudge, MovingBackUpNeverUndoesAJudgement) {
  s.nextGate = 2;
  At(-30, 101);
  ASSERT_EQ(s.nextGate, 3);
  At(-30, 50);
  EXPECT_EQ(s.nextGate, 3);
  At(40, 230);  // level with gate 3: waits
  EXPECT_EQ(s.nextGate, 3);
  At(40, 231);
  EXPECT_EQ(s.nextGate, 4);
  EXPECT_EQ(s.missCount, 0);
}

TEST_F(GateJudge, NothingAfterTheLastGate) {
  s.nextGate = 7;
  At(0, 781);
  EXPECT_EQ(s.nextGate, 9);
  At(0, 30000);  // the tables hold zeros past the last gate
  EXPECT_EQ(s.nextGate, 9);
  EXPECT_EQ(s.missCount, 0);
}

}  // namespace
}  // namespace slalom
