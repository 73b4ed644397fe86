// Frames of the race view are drawn ten times a second and must not
// allocate: glyphs come from the cache, texts are built in fixed buffers.
// This binary counts every call of operator new to show it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "display/RaceView.h"
#include "game/FrmSnow.h"
#include "game/Race.h"
#include "shells/scripted/ScriptedSession.h"

namespace {

// The one counter of this test binary, bumped by the operator new below.
std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace slalom {
namespace {

// The state of every frame drawn during a run of `course`: countdown and
// race, with the keys swinging the rider left and right.
std::vector<GameState> FramesOfARun(int course) {
  ScriptedSession session;
  ScriptedToolkit& tk = session.tk;
  Game& game = session.game;
  OnCourseClick(game, course);
  std::vector<GameState> frames;
  frames.reserve(400);
  tk.onPump = [&] {
    GameState& s = game.state;
    const int phase = (s.raceTime / 6) % 4;
    s.steerDir = static_cast<int16_t>(phase == 0 ? 1 : phase == 2 ? -1 : 0);
    s.shiftHeld = static_cast<int16_t>(s.raceTime % 24 < 6 ? 1 : 0);
  };
  tk.onRefresh = [&](const Surface&) {
    if (frames.size() < 400) frames.push_back(game.state);
  };
  tk.PostClick(MenuItem::Start);
  tk.RunPending();
  return frames;
}

TEST(FrameAllocations, NoFrameAllocatesOnceItsGlyphsAreCached) {
  for (int course = 0; course < kCourses; ++course) {
    const std::vector<GameState> frames = FramesOfARun(course);
    ASSERT_GT(frames.size(), 60u);
    ScriptedSession session;
    Game& game = session.game;
    OnCourseClick(game, course);
    const long beforeFirst = allocations.load();
    for (const GameState& s : frames) {
      game.state = s;
      DrawFrame(game);
    }
    const long beforeSecond = allocations.load();
    for (const GameState& s : frames) {
      game.state = s;
      DrawFrame(game);
    }
    const long afterSecond = allocations.load();
    // The first pass meets the countdown digits and START for the first
    // time and caches their glyphs; the second pass finds everything cached.
    if (course == 0) {
      EXPECT_GT(beforeSecond - beforeFirst, 0) << "the counter counts nothing";
    }
    EXPECT_EQ(afterSecond - beforeSecond, 0) << "course " << course + 1 << ", "
                                            << frames.size() << " frames";
  }
}

}  // namespace
}  // namespace slalom
