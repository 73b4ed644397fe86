// One frame of the race view against one plain copy of the window image.
// A frame is two whole-surface copies, up to nine masked blits, one circle
// and three or four lines of embedded glyph masks; it should cost no more than a
// few copies of the 640 x 400 image. The drawing alone: the refresh goes to a
// toolkit that shows nothing (what a real window's refresh costs is measured
// by window_cost.sh).
#include <benchmark/benchmark.h>

#include <cstring>

#include "display/RaceView.h"
#include "game/Handlers.h"
#include "game/Race.h"
#include "shells/scripted/ScriptedClock.h"
#include "shells/scripted/ScriptedToolkit.h"

namespace {

using namespace slalom;

// Course 6 in mid-race: gates 2 to 7 ahead in view, Left held.
void SetMidRace(GameState& s) {
  s.posX = -10;
  s.posY = 60;
  s.heading = 70;
  s.nextGate = 2;
  s.raceTime = 40;
  s.speed = 30.5f;
  s.missCount = 1;
  s.steerDir = -1;
}

// The scripted toolkit without its copy of the screen.
class NoScreen : public ScriptedToolkit {
 public:
  void Refresh(const Surface&, std::span<const Rect>) override { ++refreshCount; }
};

void BM_DrawFrame(benchmark::State& state) {
  ScriptedClock clock;
  NoScreen tk;
  Game game(tk, clock);
  tk.Attach(game);
  Load(game);
  OnCourseClick(game, 5);
  SetMidRace(game.state);
  DrawFrame(game);
  for (auto _ : state) {
    DrawFrame(game);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 640 * 400);
}
BENCHMARK(BM_DrawFrame);

void BM_CopyWindowImage(benchmark::State& state) {
  Surface window(640, 400);
  Surface copy(640, 400);
  window.FillBox(0, 0, 639, 399, kLightCyan);
  for (auto _ : state) {
    std::memcpy(copy.Row(0), window.Row(0), window.Pixels().size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 640 * 400);
}
BENCHMARK(BM_CopyWindowImage);

}  // namespace

BENCHMARK_MAIN();
