// robust-real-clock: one straight run of course 1 on the real millisecond
// counter, headless: the game's own code on the scripted toolkit with the
// steady clock in place of the scripted one. Checks that no tick is lost
// (the race time equals the race ticks run, 63 with 5 misses) and that no
// tick starts before its due moment, and prints how late the ticks started.
//
//   robust-real-clock        exit 0 when every check holds, 1 otherwise
#include <cstdio>

#include "game/Handlers.h"
#include "shells/scripted/ScriptedToolkit.h"
#include "tests/robust/TickRecorder.h"

namespace {

using namespace slalom;

constexpr int kCountdownTicks = 30;
constexpr int kStraightTicks = 63;
constexpr int kStraightMisses = 5;

}  // namespace

int main() {
  robust::TickRecorder recorder;
  robust::RecordingClock clock(recorder);
  ScriptedToolkit tk;
  Game game(tk, clock);
  tk.Attach(game);
  Load(game);
  tk.onPump = [&] { recorder.NotePump(clock.Peek()); };
  tk.PostClick(CourseItem(0));
  tk.RunPending();
  recorder.ArmStart();
  tk.PostClick(MenuItem::Start);
  tk.RunPending();
  const double wallMs =
      robust::MsBetween(recorder.startMoment(), std::chrono::steady_clock::now());

  const GameState& s = game.state;
  const int ticks = static_cast<int>(recorder.ticks().size());
  const int raceTicks = ticks - kCountdownTicks;
  const int early = recorder.EarlyTicks();
  std::printf("ticks %d (race %d), raceTime %d, missCount %d, early %d, start to goal end %.0f ms\n",
              ticks, raceTicks, s.raceTime, s.missCount, early, wallMs);
  recorder.PrintLateness();
  const bool ok = early == 0 && raceTicks == s.raceTime && s.raceTime == kStraightTicks &&
                  s.missCount == kStraightMisses && s.nextGate == s.gateCount;
  std::printf("%s\n", ok ? "ok" : "FAILED");
  return ok ? 0 : 1;
}
