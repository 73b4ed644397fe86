/*
 * Runs the race simulation without window, drawing or waits and compares the rider's state with
 * literal numbers. A test builds a starting record, sets the held keys and then advances it,
 * either by the physics step alone or by a full tick that also moves the race clock and judges the
 * gates. Whole runs repeat that tick until the last gate is judged or a tick limit is reached. All
 * state lives in the one GameState, so results depend on the order of these calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "course/Courses.h"
#include "simulation/GateJudge.h"
#include "simulation/Physics.h"
#include "state/Numbers.h"

namespace slalom {
namespace {

// The record as a run on `courseNo` starts it, without any window.
GameState StartOfRun(int courseNo) {
  GameState s;
  SetPhysicsConstants(s);
  // The courses must be loaded before the gate count is read from them, and the constants set
  // before the tables that are built from pi.
  LoadCourses(s);
  FillTrigTables(s);
  s.courseNo = static_cast<int16_t>(courseNo);
  s.gateCount = s.courseGates[courseNo];
  // The slope rises with every second course: courses 0 and 1 get 0.4, 2 and 3 get 0.5, 4 and 5
  // get 0.6.
  s.slope = StoreFloat(0.4 + IntDiv(courseNo, 2) * 0.1);
  return s;
}

// Holds the key state of script character k during tick k + 1 (". r R l L s").
void HoldKeys(GameState& s, char key) {
  // Capital letters add Shift to the turn. Both fields are written on each call, so any other
  // character, such as the dot, releases everything.
  s.steerDir = key == 'r' || key == 'R' ? 1 : key == 'l' || key == 'L' ? -1 : 0;
  s.shiftHeld = key == 'R' || key == 'L' || key == 's' ? 1 : 0;
}

// One race tick without drawing or waiting.
void Tick(GameState& s) {
  PhysicsStep(s);
  // The clock advances between movement and judging, so the gates are judged with a time that
  // already includes this tick.
  s.raceTime = Saturate16(s.raceTime + 1);
  JudgeGates(s);
}

// Runs until the goal or `maxTicks` ticks; returns the ticks run.
int RunToGoal(GameState& s, const std::string& keys, int maxTicks = 3000) {
  // At least one tick runs. Once the script is used up the rider goes on without keys, and
  // maxTicks ends runs that never reach the last gate.
  int ticks = 0;
  do {
    HoldKeys(s, ticks < static_cast<int>(keys.size()) ? keys[ticks] : '.');
    Tick(s);
    ++ticks;
  } while (s.nextGate < s.gateCount && ticks < maxTicks);
  return ticks;
}

TEST(Physics, StraightRunFirstTicks) {
  GameState s = StartOfRun(0);
  // The first acceleration is gravity times slope, 3.5 * 0.4 = 1.4. Drag then takes off 0.0002 *
  // 1.4 * 1.4, leaving 1.399608. The position moves by the rounded velocity divided by 3: 1.4
  // gives 0, 2.799608 gives 1, and 5.594516 gives 2.
  const struct { float accY, velY; int posY; } ticks[] = {
      {1.400000f, 1.400000f, 0}, {1.399608f, 2.799608f, 1}, {1.398432f, 4.198040f, 2},
      {1.396475f, 5.594516f, 4}, {1.393740f, 6.988256f, 6},
  };
  for (auto t : ticks) {
    Tick(s);
    EXPECT_NEAR(s.accY, t.accY, 1e-6) << "tick " << s.raceTime;
    EXPECT_NEAR(s.velY, t.velY, 1e-6) << "tick " << s.raceTime;
    EXPECT_EQ(s.speed, s.velY);
    EXPECT_EQ(s.posY, t.posY) << "tick " << s.raceTime;
    EXPECT_EQ(s.posX, 0);
    EXPECT_EQ(s.velX, 0.0f);
  }
}

TEST(Physics, RightForThreeTicksThenGlide) {
  GameState s = StartOfRun(0);
  const struct {
    int turnStep, heading, glideTicks;
    float velX, velY;
    int posX, posY;
    float speed;
  } ticks[] = {
      {1, 1, 0, 1.117748f, 1.302211f, 0, 0, 1.716134f},
      {1, 2, 0, 2.341721f, 2.486010f, 0, 0, 3.415246f},
      {1, 3, 0, 3.656550f, 3.532174f, 1, 1, 5.083956f},
      {0, 3, 1, 1.897222f, 6.076592f, 1, 3, 6.365880f},
  };
  // Three turning ticks add one heading step apiece and keep glideTicks at 0; the first tick
  // without a key starts the glide count.
  const std::string keys = "rrr.";
  for (std::size_t k = 0; k < std::size(ticks); ++k) {
    HoldKeys(s, keys[k]);
    Tick(s);
    const auto& t = ticks[k];
    EXPECT_EQ(s.turnStep, t.turnStep) << k;
    EXPECT_EQ(s.heading, t.heading) << k;
    EXPECT_EQ(s.glideTicks, t.glideTicks) << k;
    EXPECT_NEAR(s.velX, t.velX, 2e-6) << k;
    EXPECT_NEAR(s.velY, t.velY, 2e-6) << k;
    EXPECT_EQ(s.posX, t.posX) << k;
    EXPECT_EQ(s.posY, t.posY) << k;
    EXPECT_NEAR(s.speed, t.speed, 2e-6) << k;
  }
  EXPECT_EQ(s.sideHeading, 3);  // no key in tick 4: the board's own heading
}

TEST(Physics, SideHeadingOfTheTurningTicks) {
  GameState s = StartOfRun(0);
  HoldKeys(s, 'r');
  // While turning right, the side heading is the new heading plus 18, a quarter of the 72 steps: 1
  // + 18 = 19.
  for (int expected : {19, 20, 21}) {
    PhysicsStep(s);
    EXPECT_EQ(s.sideHeading, expected);
  }
}

// Headings reached by holding one key state from a start heading.
std::vector<int> HeadingsHeld(int from, char key, int ticks) {
  GameState s = StartOfRun(0);
  // Setting the heading directly lets a test begin right beside a limit or the wrap.
  s.heading = static_cast<int16_t>(from);
  HoldKeys(s, key);
  std::vector<int> seen;
  for (int i = 0; i < ticks; ++i) {
    PhysicsStep(s);
    seen.push_back(s.heading);
  }
  return seen;
}

TEST(Physics, HeadingLimitsAndWraps) {
  // Shift turns three steps per tick instead of one. Turning right ends at 24 and turning left at
  // 48, which is 24 steps the other way round the circle of 72.
  EXPECT_EQ(HeadingsHeld(0, 'R', 10), (std::vector<int>{3, 6, 9, 12, 15, 18, 21, 24, 24, 24}));
  EXPECT_EQ(HeadingsHeld(22, 'r', 4), (std::vector<int>{23, 24, 24, 24}));
  EXPECT_EQ(HeadingsHeld(0, 'L', 9), (std::vector<int>{69, 66, 63, 60, 57, 54, 51, 48, 48}));
  EXPECT_EQ(HeadingsHeld(49, 'l', 3), (std::vector<int>{48, 48, 48}));
  // A step that would cross the limit is refused as a whole, never shortened.
  EXPECT_EQ(HeadingsHeld(22, 'R', 1), (std::vector<int>{22}));
  EXPECT_EQ(HeadingsHeld(23, 'R', 1), (std::vector<int>{23}));
  EXPECT_EQ(HeadingsHeld(21, 'R', 1), (std::vector<int>{24}));
  EXPECT_EQ(HeadingsHeld(50, 'L', 1), (std::vector<int>{50}));
  EXPECT_EQ(HeadingsHeld(49, 'L', 1), (std::vector<int>{49}));
  EXPECT_EQ(HeadingsHeld(51, 'L', 1), (std::vector<int>{48}));
  // Wrapping through heading 0.
  EXPECT_EQ(HeadingsHeld(70, 'R', 1), (std::vector<int>{1}));
  // 71 + 1 reaches 72, which is heading 0 again.
  EXPECT_EQ(HeadingsHeld(71, 'r', 1), (std::vector<int>{0}));
  EXPECT_EQ(HeadingsHeld(5, 's', 3), (std::vector<int>{5, 5, 5}));
}

TEST(Physics, RefusedTurnGlidesButSideHeadingFollowsTheKey) {
  GameState s = StartOfRun(0);
  s.heading = 23;
  s.glideTicks = 4;
  HoldKeys(s, 'R');
  PhysicsStep(s);
  EXPECT_EQ(s.turnStep, 0);
  EXPECT_EQ(s.heading, 23);
  EXPECT_EQ(s.glideTicks, 5);
  // The side heading comes from the key held and not from the turn made: 23 + 18 = 41, although
  // the turn itself was refused.
  EXPECT_EQ(s.sideHeading, 41);
}

TEST(Physics, ShiftAloneDoesNotTurn) {
  GameState s = StartOfRun(0);
  HoldKeys(s, 's');
  PhysicsStep(s);
  EXPECT_EQ(s.turnStep, 0);
  EXPECT_EQ(s.sideHeading, 0);
}

TEST(Physics, GlideTicksStopAtTen) {
  GameState s = StartOfRun(0);
  for (int i = 0; i < 15; ++i) PhysicsStep(s);
  EXPECT_EQ(s.glideTicks, 10);
}

TEST(Physics, PositionStepsForVelocities) {
  const struct { float vel; int step; } cases[] = {
      {2.5f, 0}, {2.51f, 1}, {3.5f, 1}, {5.9f, 2}, {6.5f, 2}, {-2.5f, 0}, {-3.5f, -1}, {-4.6f, -1}, {-6.0f, -2},
  };
  // Rounding comes first, then the division cuts toward zero: 5.9 becomes 6 and gives 2, while
  // -4.6 becomes -5 and gives -1.
  for (auto c : cases) EXPECT_EQ(Nearest(c.vel) / 3, c.step) << c.vel;
}

TEST(Physics, DragIsNotSymmetric) {
  // Mirrored key scripts take the same 89 ticks but end at different distances, 1201 to the left
  // against 796 to the right, so the two sides must not be made symmetric.
  GameState left = StartOfRun(0);
  RunToGoal(left, "LLL");
  EXPECT_EQ(left.raceTime, 89);
  EXPECT_EQ(left.posX, -1201);
  EXPECT_NEAR(left.velX, -106, 0.5);

  GameState right = StartOfRun(0);
  RunToGoal(right, "RRR");
  EXPECT_EQ(right.raceTime, 89);
  EXPECT_EQ(right.posX, 796);
  EXPECT_NEAR(right.velX, 46.9, 0.05);
}

TEST(Physics, HeldAcrossTheSlopeTheRiderHardlyMovesDown) {
  GameState s = StartOfRun(0);
  // Heading 18 points straight across the slope, where the cosine is almost zero and hardly any
  // pull downhill remains.
  s.heading = 18;
  for (int i = 0; i < 50; ++i) PhysicsStep(s);
  EXPECT_LT(s.posY, 3);
  EXPECT_LT(s.speed, 1.0f);
}

TEST(Physics, StraightRunsOfAllCourses) {
  // A posY of -1 marks a course whose final position is not compared.
  const struct { int ticks, misses, posY; } runs[] = {
      {63, 5, 787}, {65, 7, -1}, {61, 8, -1}, {66, 10, -1}, {66, 11, -1}, {68, 12, -1},
  };
  for (int c = 0; c < kCourses; ++c) {
    GameState s = StartOfRun(c);
    RunToGoal(s, "");
    EXPECT_EQ(s.raceTime, runs[c].ticks) << "course " << c;
    EXPECT_EQ(s.missCount, runs[c].misses) << "course " << c;
    EXPECT_EQ(s.nextGate, s.gateCount);
    if (runs[c].posY >= 0) {
      EXPECT_EQ(s.posY, runs[c].posY);
    }
  }
}

TEST(Physics, EndOfStraightRunOnCourseOne) {
  GameState s = StartOfRun(0);
  RunToGoal(s, "");
  EXPECT_NEAR(s.speed, 65.8, 0.05);
}

// Beyond the 16-bit range: the leftward glide keeps gaining speed until the
// position sticks at the edge; then the velocity stops at its bound, so every
// float stays finite and nothing is undefined.
TEST(Physics, EndlessLeftwardGlideStaysFinite) {
  GameState s = StartOfRun(0);
  int firstBounded = 0;
  // Collected over all ticks and checked once after the loop, so a bad value gives one failure
  // instead of thousands.
  bool finite = true;
  for (int t = 1; t <= 40000; ++t) {
    // Six ticks with Shift turn 18 steps left, from 0 to 72 - 18 = 54, straight across the slope.
    HoldKeys(s, t <= 6 ? 'L' : '.');
    Tick(s);
    for (const float f : {s.accX, s.accY, s.velX, s.velY, s.speed}) finite = finite && std::isfinite(f);
    // Records just the first tick at the bound; the exact value can be compared because the
    // velocity is set to it.
    if (firstBounded == 0 && s.velX == -1.0e6f) firstBounded = t;
    if (t == 851) {
      EXPECT_FLOAT_EQ(s.velX, -143444.125f) << "the last tick below the bound is as before";
      EXPECT_EQ(s.posX, -32768);
    }
  }
  EXPECT_TRUE(finite);
  EXPECT_EQ(firstBounded, 852);
  EXPECT_EQ(s.raceTime, 32767);  // the race clock stops at its end
  EXPECT_EQ(s.heading, 54);
  EXPECT_EQ(s.posX, -32768);
  EXPECT_EQ(s.velX, -1.0e6f);
  // The speed equals the sideways bound, as the downhill part is too small to show in a float.
  EXPECT_EQ(s.speed, 1.0e6f);
  EXPECT_EQ(s.nextGate, 0);
}

TEST(Physics, LeftwardGlidePassesTheRangeAfterAbout850Ticks) {
  GameState s = StartOfRun(0);
  int firstAtEdge = 0;
  // Stops at the first tick on the edge of the 16-bit range, so firstAtEdge stays 0 and fails the
  // lower limit if the edge is never reached.
  for (int t = 1; t <= 2000 && firstAtEdge == 0; ++t) {
    HoldKeys(s, t <= 6 ? 'L' : '.');
    Tick(s);
    if (s.posX == -32768) firstAtEdge = t;
  }
  EXPECT_GT(firstAtEdge, 800);
  EXPECT_LT(firstAtEdge, 900);
}

}  // namespace
}  // namespace slalom
