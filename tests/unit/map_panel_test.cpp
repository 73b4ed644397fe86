#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "display/MapPanel.h"
#include "display/RaceView.h"
#include "game/Handlers.h"
#include "shells/scripted/ScriptedSession.h"
#include "shells/scripted/ScriptedToolkit.h"

namespace slalom {
namespace {

constexpr int kPanelX = 500;
constexpr uint8_t kUnused = kLightMagenta;  // a colour the game never draws with

struct Centre {
  double x;
  double y;
};

// Number of 4-connected regions of `colour` in the surface.
int Regions(const Surface& img, uint8_t colour) {
  std::vector<bool> seen(static_cast<std::size_t>(img.Width()) * img.Height());
  int regions = 0;
  for (int y0 = 0; y0 < img.Height(); ++y0) {
    for (int x0 = 0; x0 < img.Width(); ++x0) {
      if (img.At(x0, y0) != colour || seen[y0 * img.Width() + x0]) continue;
      ++regions;
      std::vector<std::pair<int, int>> todo = {{x0, y0}};
      seen[y0 * img.Width() + x0] = true;
      while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& n : next) {
          if (!img.Contains(n[0], n[1]) || img.At(n[0], n[1]) != colour) continue;
          if (seen[n[1] * img.Width() + n[0]]) continue;
          seen[n[1] * img.Width() + n[0]] = true;
          todo.push_back({n[0], n[1]});
        }
      }
    }
  }
  return regions;
}

// The game on the scripted toolkit, loaded.
class MapPanel : public ::testing::Test {
 protected:

  // Map position of gate i of the selected course.
  Centre GateDot(int i) const {
    return {s.gateX[i][s.courseNo] / 4.0 + 70, 380 - s.gateY[i][s.courseNo] / 4.0};
  }

  // The window's panel must be picMap with, if given, the rider's light-green
  // dot (ringed in black) around `dot` in window coordinates, and nothing else.
  void ExpectPanelIsMapWithDot(std::optional<Centre> dot) const {
    Surface ref(640, 400);
    ref.FillBox(0, 0, 639, 399, kUnused);
    ref.SetFillColour(kLightGreen);
    if (dot) ref.Circle(dot->x, dot->y, 5, kBlack);
    int wrong = 0;
    for (int y = 0; y < 400; ++y) {
      for (int x = kPanelX; x < 640; ++x) {
        const uint8_t want = ref.At(x, y) != kUnused ? ref.At(x, y) : d.picMap.At(x - kPanelX, y);
        if (d.window.At(x, y) != want && ++wrong <= 5) {
          ADD_FAILURE() << "window pixel (" << x << ", " << y << ") is "
                        << int{d.window.At(x, y)} << ", want " << int{want};
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }

  // First pixel of another colour straight above (x, y), scanning up.
  static int RowAboveDot(const Surface& img, int x, int y) {
    const uint8_t inside = img.At(x, y);
    while (y > 0 && img.At(x, y) == inside) --y;
    return y;
  }

  ScriptedSession session;
  ScriptedToolkit& tk = session.tk;
  Game& game = session.game;
  GameState& s = game.state;
  Display& d = game.display;
};

TEST_F(MapPanel, CourseSixShowsSixteenRingedDotsAlternatingFromTheBottom) {
  OnCourseClick(game, 5);
  ASSERT_EQ(s.gateCount, 16);
  const Surface& w = d.window;

  // A black frame five pixels wide around the field.
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 140; ++x) {
      const bool frame = x < 5 || x > 134 || y < 5 || y > 394;
      if (frame) {
        ASSERT_EQ(w.At(kPanelX + x, y), kBlack) << x << ", " << y;
      }
    }
  }

  std::vector<Centre> dots;
  for (int i = 0; i < 16; ++i) dots.push_back(GateDot(i));
  for (int i = 0; i < 16; ++i) {
    const int x = kPanelX + static_cast<int>(std::floor(dots[i].x));
    const int y = static_cast<int>(std::floor(dots[i].y));
    EXPECT_EQ(w.At(x, y), i % 2 == 0 ? kLightBlue : kLightRed) << "gate " << i;
    // Ringed in black with the white field beyond.
    const int ring = RowAboveDot(w, x, y);
    EXPECT_EQ(w.At(x, ring), kBlack) << "gate " << i;
    EXPECT_EQ(w.At(x, ring - 1), kBrightWhite) << "gate " << i;
    EXPECT_NEAR(ring, dots[i].y - 5, 1.0) << "gate " << i;
  }
  // Gate 0 at the bottom is blue, the last two share row 65.
  EXPECT_DOUBLE_EQ(dots[0].y, 377.5);
  EXPECT_DOUBLE_EQ(dots[14].y, 65);
  EXPECT_DOUBLE_EQ(dots[15].y, 65);

  // Exactly sixteen dots on the map itself: the unused gate entries (all
  // zero) would sit at (70, 380), hidden in the window under the rider.
  EXPECT_EQ(Regions(d.picMap, kLightBlue), 8);
  EXPECT_EQ(Regions(d.picMap, kLightRed), 8);
  EXPECT_EQ(d.picMap.At(70, 380), kBrightWhite);

  // The rider's dot at the start, between the first two gates.
  EXPECT_EQ(w.At(570, 380), kLightGreen);
  EXPECT_EQ(RowAboveDot(w, 570, 380), 375);
  EXPECT_EQ(w.At(570, 375), kBlack);
  EXPECT_EQ(w.At(570, 374), kBrightWhite);
  ExpectPanelIsMapWithDot(Centre{570, 380});

  // Everything in the field away from the dots is white.
  dots.push_back({70, 380});
  for (int y = 5; y <= 394; ++y) {
    for (int x = 5; x <= 134; ++x) {
      bool nearDot = false;
      for (const Centre& c : dots) nearDot |= std::hypot(x - c.x, y - c.y) <= 6.5;
      if (!nearDot) {
        ASSERT_EQ(w.At(kPanelX + x, y), kBrightWhite) << x << ", " << y;
      }
    }
  }
}

TEST_F(MapPanel, RiderDotOnlyWithinSixtyFourMapPixelsOfTheCentreLine) {
  OnCourseClick(game, 0);
  const struct { int posX, posY; std::optional<Centre> dot; } cases[] = {
      {255, 0, Centre{633.75, 380}},    // mx = 63.75, touching the frame
      {256, 0, std::nullopt},           // mx = 64
      {-255, 0, Centre{506.25, 380}},
      {-256, 0, std::nullopt},
      {0, 700, Centre{570, 205}},
      {30, -30, Centre{577.5, 387.5}},  // up the slope: only the side is tested
      {300, 400, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "posX " << c.posX << " posY " << c.posY);
    s.posX = static_cast<int16_t>(c.posX);
    s.posY = static_cast<int16_t>(c.posY);
    d.window.FillBox(500, 0, 639, 399, kUnused);
    DrawMapStep(s, d);
    ExpectPanelIsMapWithDot(c.dot);
  }
}

TEST_F(MapPanel, ShorterCourseAfterALongOneKeepsNothingOfTheOld) {
  d.picMap.FillBox(0, 0, 139, 399, kUnused);  // whatever the surface held before
  OnCourseClick(game, 5);
  OnCourseClick(game, 0);
  ScriptedSession session;
  Game& fresh = session.game;
  OnCourseClick(fresh, 0);
  EXPECT_TRUE(d.picMap == fresh.display.picMap);
  EXPECT_TRUE(d.window == fresh.display.window);
}

TEST_F(MapPanel, DuringARunTheGateDotsStayAndOnlyTheRiderDotMoves) {
  OnCourseClick(game, 1);
  const Surface map = d.picMap;
  int frames = 0;
  int minX = 0, maxX = 0;
  tk.onPump = [&] {
    // Three ticks right, a glide, three back left, then straight: the dot
    // moves across and down the panel.
    const int t = s.countdown == 0 ? s.raceTime + 1 : 0;
    s.steerDir = t >= 1 && t <= 3 ? 1 : t >= 16 && t <= 18 ? -1 : 0;
  };
  tk.onRefresh = [&](const Surface&) {
    ++frames;
    ASSERT_TRUE(d.picMap == map) << "frame " << frames;
    ASSERT_LT(std::abs(s.posX), 256);
    ExpectPanelIsMapWithDot(Centre{s.posX / 4.0 + 570, 380 - s.posY / 4.0});
    minX = std::min<int>(minX, s.posX);
    maxX = std::max<int>(maxX, s.posX);
  };
  tk.PostClick(MenuItem::Start);
  tk.RunPending();
  EXPECT_GT(frames, 60);
  EXPECT_GE(maxX - minX, 8);  // the dot moved across as well as down
  EXPECT_GT(s.posY, 700);
}

}  // namespace
}  // namespace slalom
