// robust-session-headless: a whole scripted session of the game's own code
// on the scripted toolkit, fast enough for valgrind: the title screen, three
// runs with keys on three courses, the high-score screen and the end.
//
//   robust-session-headless   prints each run's result; exit 0 when all
//                              three runs reached the goal and the end quit
#include <cstdio>
#include <vector>

#include "game/Handlers.h"
#include "shells/scripted/ScriptedSession.h"

namespace {

using namespace slalom;

struct KeyTouch {
  int raceTick;
  bool down;
  int keyCode;
};

struct RunScript {
  int course;
  std::vector<KeyTouch> keys;
};

const RunScript kRuns[] = {
    {0, {}},
    {2, {{5, true, kKeyRight}, {8, false, kKeyRight}}},
    {5, {{3, true, kKeyShift}, {4, true, kKeyLeft}, {6, false, kKeyLeft}, {7, false, kKeyShift}}},
};

bool PlayRun(ScriptedToolkit& tk, Game& game, const RunScript& run) {
  tk.PostClick(CourseItem(run.course));
  tk.RunPending();
  // Keys arrive with the events of the tick after the one named.
  tk.onPump = [&] {
    if (game.state.countdown != 0) return;
    for (const KeyTouch& k : run.keys) {
      if (k.raceTick != game.state.raceTime) continue;
      if (k.down) {
        tk.PostKeyDown(k.keyCode);
      } else {
        tk.PostKeyUp(k.keyCode);
      }
    }
  };
  tk.PostClick(MenuItem::Start);
  tk.RunPending();
  tk.onPump = nullptr;
  const GameState& s = game.state;
  std::printf("course %d: raceTime %d missCount %d score %d\n", run.course + 1, s.raceTime,
              s.missCount, s.score);
  return s.nextGate == s.gateCount && tk.Enabled(MenuItem::Start);
}

}  // namespace

int main() {
  ScriptedSession session;
  ScriptedToolkit& tk = session.tk;
  Game& game = session.game;
  bool ok = true;
  for (const RunScript& run : kRuns) ok = PlayRun(tk, game, run) && ok;
  tk.PostClick(MenuItem::HighScore);
  tk.PostClick(MenuItem::End);
  tk.RunPending();
  ok = ok && game.ended;
  std::printf("%s\n", ok ? "ok" : "FAILED");
  return ok ? 0 : 1;
}
