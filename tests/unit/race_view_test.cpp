#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "display/RaceView.h"
#include "game/Handlers.h"
#include "game/Keyboard.h"
#include "game/Race.h"
#include "shells/scripted/ScriptedSession.h"
#include "shells/scripted/ScriptedToolkit.h"
#include "simulation/Physics.h"

namespace slalom {
namespace {

constexpr uint8_t kUnused = kLightMagenta;  // a colour the game never draws with

// Where a flag must appear: its size 0-9 and the cell's top-left corner.
struct Flag {
  int size;
  int x;
  int y;
};

// The loaded game with course 1 chosen, then turned into a test bench: all
// 20 gate entries of course 1 exist and stand far behind the rider (out of
// view) until a test puts one somewhere; the race clock is past the START
// banner, so only flags, rider, map and the small lines are drawn.
class RaceView : public ::testing::Test {
 protected:
  void SetUp() override {
    OnCourseClick(game, 0);
    s.gateCount = kMaxGates;
    s.raceTime = 100;
    s.countdown = 0;
    for (int i = 0; i < kMaxGates; ++i) Park(i);
  }

  void Park(int i) { Put(i, 0, -1000); }
  // Gate i at (dx, dy) course units from the rider.
  void Put(int i, int dx, int dy) {
    s.gateX[i][0] = static_cast<int16_t>(s.posX + dx);
    s.gateY[i][0] = static_cast<int16_t>(s.posY + dy);
  }

  const Surface& Frame() {
    ComposeFrame(s, d);
    return d.window;
  }
  // The frame with gate i out of view, its other entries as they are.
  Surface FrameWithout(int i) {
    const int16_t x = s.gateX[i][0], y = s.gateY[i][0];
    Park(i);
    Surface without = Frame();
    s.gateX[i][0] = x;
    s.gateY[i][0] = y;
    return without;
  }

  int PoseX() const { return PoseCellX(s); }
  bool RiderCovers(int x, int y) const {
    const int cx = x - kRiderX, cy = y - kRiderY;
    if (cx < 0 || cx >= 72 || cy < 0 || cy >= 96) return false;
    return d.picChara.At(PoseX() + cx, 96 + cy) == kBlack;
  }

  // The frame must equal `without` except for the visible pixels of flag
  // `cellX` at (x, y): its pole and pennant, where the rider does not stand
  // in front of it.
  void ExpectOnlyFlag(const Surface& with, const Surface& without, int cellX, int x, int y) {
    int wrong = 0, flagPixels = 0;
    for (int py = 0; py < 400; ++py) {
      for (int px = 0; px < 640; ++px) {
        const int fx = px - x, fy = py - y;
        const bool inCell = fx >= 0 && fx < 16 && fy >= 0 && fy < 96;
        const bool flag = inCell && d.picFlag.At(cellX + fx, 96 + fy) == kBlack && !RiderCovers(px, py);
        const uint8_t want = flag ? d.picFlag.At(cellX + fx, fy) : without.At(px, py);
        flagPixels += flag;
        if (with.At(px, py) != want && ++wrong <= 5) {
          ADD_FAILURE() << "pixel (" << px << ", " << py << ") is " << int{with.At(px, py)}
                        << ", want " << int{want};
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GE(flagPixels, 10) << "the flag is hidden: the check shows nothing";
  }

  // Gates whose pole shows at row 270, for the layout of GateLoop below.
  std::vector<int> GatesWithPoles() {
    const Surface& img = Frame();
    std::vector<int> shown;
    for (int i = 0; i < kMaxGates; ++i) {
      const bool red = i % 2 == 1;
      // Depth 40: 2.5 pixels per unit across, flag size 7 with its cell at row 192.
      const int cellX = static_cast<int>(std::lround(2.5 * (-90 + 9 * i) + 250 - (red ? 16 : 0)));
      const int poleX = red ? cellX + 14 : cellX + 1;
      if (img.At(poleX, 270) == (red ? kLightRed : kLightBlue)) shown.push_back(i);
    }
    return shown;
  }

  ScriptedSession session;
  ScriptedToolkit& tk = session.tk;
  Game& game = session.game;
  GameState& s = game.state;
  Display& d = game.display;
};

std::vector<int> Range(int first, int last) {
  std::vector<int> v;
  for (int i = first; i <= last; ++i) v.push_back(i);
  return v;
}

TEST_F(RaceView, GateLoopRunsFromTwoBehindToFiveAheadOfTheNextGate) {
  // Every gate in view side by side, 9 units apart, 40 units ahead.
  for (int i = 0; i < kMaxGates; ++i) Put(i, -90 + 9 * i, 40);
  const struct { int nextGate, gateCount; std::vector<int> shown; } cases[] = {
      {0, 20, Range(0, 5)},  // from -2, set to 0
      {1, 20, Range(0, 6)},
      {2, 20, Range(0, 7)},
      {9, 20, Range(7, 14)},
      {15, 20, Range(13, 19)},
      {17, 20, Range(15, 19)},
      {20, 20, Range(18, 19)},  // the last frame of a run
      {3, 4, Range(1, 3)},      // stops after the course's last gate
  };
  for (const auto& c : cases) {
    s.nextGate = static_cast<int16_t>(c.nextGate);
    s.gateCount = static_cast<int16_t>(c.gateCount);
    EXPECT_EQ(GatesWithPoles(), c.shown) << "nextGate " << c.nextGate << " gateCount " << c.gateCount;
  }
}

TEST_F(RaceView, FlagSizeAndPlaceFollowDepthAndSide) {
  const struct {
    const char* what;
    int posX, posY, heading, gate, dx, dy;
    std::optional<Flag> flag;
  } cases[] = {
      {"level with the rider, blue", 100, 200, 0, 4, 0, 0, Flag{2, 250, 266}},
      {"level with the rider, red", 100, 200, 0, 5, 0, 0, Flag{2, 234, 266}},
      {"level with the rider, any heading", -40, 300, 60, 6, 0, 0, Flag{2, 250, 266}},
      {"4 units behind: the largest", 100, 200, 0, 4, 0, -4, Flag{0, 250, 295}},
      {"5 units behind", 100, 200, 0, 4, 0, -5, std::nullopt},
      {"6 units behind", 100, 200, 0, 4, 0, -6, std::nullopt},
      {"eye level: depth -20", 100, 200, 0, 4, 10, -20, std::nullopt},
      {"blue, right edge", 100, 200, 0, 4, 31, 0, Flag{2, 482, 266}},
      {"blue, past the right edge", 100, 200, 0, 4, 32, 0, std::nullopt},
      {"blue, left edge", 100, 200, 0, 4, -33, 0, Flag{2, 2, 266}},
      {"blue, past the left edge", 100, 200, 0, 4, -34, 0, std::nullopt},
      {"red, right edge", 100, 200, 0, 5, 33, 0, Flag{2, 482, 266}},
      {"red, past the right edge", 100, 200, 0, 5, 34, 0, std::nullopt},
      {"red, left edge", 100, 200, 0, 5, -31, 0, Flag{2, 2, 266}},
      {"red, past the left edge", 100, 200, 0, 5, -32, 0, std::nullopt},
      {"sx just inside 484", 100, 200, 0, 4, 116, 55, Flag{8, 482, 184}},
      {"sx exactly 484", 100, 200, 0, 4, 117, 55, std::nullopt},
      {"red, sx exactly 0", 100, 200, 0, 5, -117, 55, std::nullopt},
      {"red, sx just above 0", 100, 200, 0, 5, -116, 55, Flag{8, 2, 184}},
      {"far ahead: the smallest", 100, 200, 0, 4, 0, 1000, Flag{9, 250, 156}},
      {"beyond the smallest size", 100, 200, 0, 4, 0, 5000, Flag{9, 250, 154}},
      {"heading 9, straight ahead", 100, 200, 9, 4, 30, 30, Flag{7, 250, 190}},
      {"heading 63, straight ahead", 100, 200, 63, 4, -30, 30, Flag{7, 250, 190}},
      {"heading 9, down the slope lies left", 100, 200, 9, 4, 0, 40, Flag{6, 162, 201}},
      // 33067 units ahead, past the 16-bit range: seen straight ahead, far.
      {"rider far off to the right, facing left", 32767, 500, 54, 4, -33067, 0, Flag{9, 250, 154}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    s.posX = static_cast<int16_t>(c.posX);
    s.posY = static_cast<int16_t>(c.posY);
    s.heading = static_cast<int16_t>(c.heading);
    s.nextGate = static_cast<int16_t>(c.gate);
    for (int i = 0; i < kMaxGates; ++i) Park(i);
    Put(c.gate, c.dx, c.dy);
    const Surface without = FrameWithout(c.gate);
    const Surface& with = Frame();
    if (c.flag) {
      const int cellX = c.flag->size * 16 + (c.gate % 2) * 160;
      ExpectOnlyFlag(with, without, cellX, c.flag->x, c.flag->y);
    } else {
      EXPECT_TRUE(with == without) << "a flag was drawn";
    }
  }
}

TEST_F(RaceView, GateAtEyeLevelDividesByNothing) {
  Put(4, 10, -20);  // depth exactly -20, off to the side
  s.nextGate = 4;
  EXPECT_EXIT(
      {
        feenableexcept(FE_DIVBYZERO);
        ComposeFrame(s, d);
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(RaceView, LaterGatesCoverEarlierOnesAndTheRiderCoversAll) {
  // Depth 55 (2 pixels per unit across, flag size 8, cell row 184): a blue
  // pole at column 250 and a red pole one unit further right share columns
  // 250-251 on rows 260-279.
  const struct { int first; int firstDx; int second; int secondDx; uint8_t shown; } cases[] = {
      {2, 0, 3, 1, kLightRed},
      {3, 1, 4, 0, kLightBlue},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < kMaxGates; ++i) Park(i);
    Put(c.first, c.firstDx, 55);
    Put(c.second, c.secondDx, 55);
    s.nextGate = static_cast<int16_t>(c.second);
    EXPECT_EQ(Frame().At(250, 270), c.shown) << "gates " << c.first << " and " << c.second;
  }
  // A gate level with the rider stands behind the rider's head.
  for (int i = 0; i < kMaxGates; ++i) Park(i);
  Put(4, 0, 0);
  s.nextGate = 4;
  const Surface& img = Frame();
  ASSERT_TRUE(RiderCovers(250, 305));
  EXPECT_EQ(img.At(250, 305), d.picChara.At(PoseX() + 36, 22));
}

TEST_F(RaceView, FarPennantLeavesTheSkyAroundIt) {
  Put(4, 0, 1000);  // size 9, cell at (250, 156): pole rows 242-251
  s.nextGate = 4;
  const Surface& img = Frame();
  EXPECT_EQ(img.At(250, 245), kLightBlue);  // pole
  EXPECT_EQ(img.At(251, 249), kLightBlue);
  EXPECT_EQ(img.At(252, 244), kBlue);        // seam
  EXPECT_EQ(img.At(253, 244), kLightBlue);   // tip
  EXPECT_EQ(img.At(250, 241), kLightCyan);   // above the pole
  EXPECT_EQ(img.At(252, 242), kLightCyan);   // beside the pole, above the pennant
  EXPECT_EQ(img.At(253, 243), kLightCyan);
  EXPECT_EQ(img.At(252, 247), kLightCyan);   // below the pennant
  EXPECT_EQ(img.At(254, 244), kLightCyan);   // beyond the tip
  EXPECT_EQ(img.At(249, 245), kLightCyan);   // left of the pole
  EXPECT_EQ(img.At(252, 250), kBrightWhite); // snow beside the foot
}

TEST_F(RaceView, PoseFollowsTheKeysAlone) {
  const struct { int steer, shift, poseX; } cases[] = {
      {0, 0, 144}, {0, 1, 144}, {1, 0, 72}, {1, 1, 0}, {-1, 0, 216}, {-1, 1, 288},
  };
  for (const auto& c : cases) {
    s.steerDir = static_cast<int16_t>(c.steer);
    s.shiftHeld = static_cast<int16_t>(c.shift);
    const Surface& img = Frame();
    int wrong = 0;
    for (int y = 0; y < 96; ++y) {
      for (int x = 0; x < 72; ++x) {
        const bool rider = d.picChara.At(c.poseX + x, 96 + y) == kBlack;
        const uint8_t want = rider ? d.picChara.At(c.poseX + x, y) : uint8_t{kBrightWhite};
        wrong += img.At(kRiderX + x, kRiderY + y) != want;
      }
    }
    EXPECT_EQ(wrong, 0) << "steer " << c.steer << " shift " << c.shift;
  }
}

TEST_F(RaceView, TurnRefusedByThePhysicsStillShowsTheTurningPose) {
  const struct { int heading, steer, poseX; } cases[] = {
      {24, 1, 0},     // 24 + 3 would enter the forbidden headings
      {48, -1, 288},  // 48 - 3 likewise
  };
  for (const auto& c : cases) {
    s.heading = static_cast<int16_t>(c.heading);
    OnKeyDown(game, kKeyShift);
    OnKeyDown(game, c.steer > 0 ? kKeyRight : kKeyLeft);
    PhysicsStep(s);
    ASSERT_EQ(s.turnStep, 0);
    ASSERT_EQ(s.heading, c.heading);
    const Surface& img = Frame();
    int wrong = 0;
    for (int y = 0; y < 96; ++y) {
      for (int x = 0; x < 72; ++x) {
        if (d.picChara.At(c.poseX + x, 96 + y) != kBlack) continue;
        wrong += img.At(kRiderX + x, kRiderY + y) != d.picChara.At(c.poseX + x, y);
      }
    }
    EXPECT_EQ(wrong, 0) << "heading " << c.heading;
    OnKeyboardLost(game);
  }
}

TEST_F(RaceView, RiderOverSnowHasARimRoundBallsAndBoardButNotTheLimbs) {
  const Surface& img = Frame();
  // Down the middle of the upright pose: snow, one black rim pixel, the head.
  int y = kRiderY;
  while (img.At(250, y) == kBrightWhite) ++y;
  EXPECT_GT(y, kRiderY);
  EXPECT_EQ(img.At(250, y), kBlack);
  EXPECT_NE(img.At(250, y + 1), kBlack);
  EXPECT_NE(img.At(250, y + 1), kBrightWhite);

  int barsOnSnow = 0, ballsOnSnow = 0, boardOnSnow = 0;
  for (int py = kRiderY; py < kRiderY + 96; ++py) {
    for (int px = kRiderX; px < kRiderX + 72; ++px) {
      const uint8_t c = img.At(px, py);
      const bool snowBeside = img.At(px - 1, py) == kBrightWhite || img.At(px + 1, py) == kBrightWhite ||
                              img.At(px, py - 1) == kBrightWhite || img.At(px, py + 1) == kBrightWhite;
      if (!snowBeside) continue;
      barsOnSnow += c == kRed;
      ballsOnSnow += c == kLightRed || c == kYellow;
      boardOnSnow += c == kWhite;
    }
  }
  EXPECT_GT(barsOnSnow, 20);  // limbs stand on the snow without an outline
  EXPECT_EQ(ballsOnSnow, 0);
  EXPECT_EQ(boardOnSnow, 0);
}

TEST_F(RaceView, EveryFrameRepaintsTheWholeAreaAndShowsItOnce) {
  d.window.FillBox(0, 0, 639, 399, kUnused);
  const int refreshes = tk.refreshCount;
  std::vector<Surface> shown;
  tk.onRefresh = [&](const Surface& image) { shown.push_back(image); };
  DrawFrame(game);
  EXPECT_EQ(tk.refreshCount, refreshes + 1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0] == d.window);
  EXPECT_EQ(tk.lastRefreshed, (std::vector<Rect>{{0, 0, 640, 400}}));
  for (uint8_t c : d.window.Pixels()) ASSERT_NE(c, kUnused);
}

}  // namespace
}  // namespace slalom
