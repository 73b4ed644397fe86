// Frames of the race view are drawn ten times a second and must not
// allocate: glyphs are built into the game, texts are built in fixed buffers.
// This binary counts every call of operator new to show it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "display/RaceView.h"
#include "game/Handlers.h"
#include "game/Race.h"
#include "shells/scripted/ScriptedSession.h"
#include "shells/scripted/ScriptedRun.h"

namespace {

// The one counter of this test binary, bumped by the operator new below.
std::atomic<long> allocations{0};

}  // namespace

// These replace the program's operator new and delete as a pair: what new
// takes from malloc, delete gives back to free. GCC cannot see that the
// pair is ours and warns of a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace slalom {
namespace {

// The state of every frame drawn during a run of `course`: countdown and
// race, with the keys swinging the rider left and right.
std::vector<GameState> FramesOfARun(int course) {
  ScriptedSession session;
  Game& game = session.game;
  OnCourseClick(game, course);
  std::vector<GameState> frames;
  frames.reserve(400);
  ScriptedRun run(game);
  while ((run.Next() == RunPhase::Countdown || run.Next() == RunPhase::Race) && frames.size() < 400) {
    if (run.Next() == RunPhase::Race) {
      const long t = run.RaceTicks();
      const long phase = (t / 6) % 4;
      run.Hold(HeldKeys{.left = phase == 2, .right = phase == 0, .shift = t % 24 < 6});
    }
    run.Step();
    frames.push_back(game.state);
  }
  return frames;
}

TEST(FrameAllocations, NoFrameAllocatesNotEvenTheFirst) {
  for (int course = 0; course < kCourses; ++course) {
    const long beforeRecording = allocations.load();
    const std::vector<GameState> frames = FramesOfARun(course);
    ASSERT_GT(frames.size(), 60u);
    // Recording the run keeps its frames in a vector: the counter sees that.
    ASSERT_GT(allocations.load() - beforeRecording, 0) << "the counter counts nothing";
    ScriptedSession session;
    Game& game = session.game;
    OnCourseClick(game, course);
    // Twice over: neither the countdown digits and START met for the first
    // time nor anything met again may allocate.
    for (int pass = 1; pass <= 2; ++pass) {
      const long before = allocations.load();
      for (const GameState& s : frames) {
        game.state = s;
        DrawFrame(game);
      }
      EXPECT_EQ(allocations.load() - before, 0) << "course " << course + 1 << ", pass " << pass << ", "
                                                << frames.size() << " frames";
    }
  }
}

}  // namespace
}  // namespace slalom
