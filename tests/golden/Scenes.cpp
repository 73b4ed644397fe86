#include "tests/golden/Scenes.h"

#include <cstring>

#include "game/Handlers.h"
#include "shells/scripted/ScriptedSession.h"
#include "shells/scripted/ScriptedRun.h"
#include "tools/slalom-sim/SimArgs.h"

namespace slalom::golden {

namespace {

constexpr Scene kScenes[] = {
    // Start line of the longest course: 16 dots on the map, the first six
    // gates in perspective, the upright rider.
    {"course6_select", 6, "", Moment::CourseChosen, 0},
    // The third second of the countdown on course 3: the digit 2.
    {"course3_countdown", 3, "", Moment::Countdown, 15},
    // Course 1 with Right+Shift for three ticks: START, the hard right pose
    // and the view turned 45 degrees right.
    {"course1_start_right", 1, "RRR", Moment::RaceTick, 3},
    // Mid-race on course 1 after swings left and right, Left held in tick
    // 30: heading 10 degrees right, a red flag near, four far ones.
    {"course1_turning", 1, "......lll.......rrrrrr.......l", Moment::RaceTick, 30},
};

// The keys of race tick `tick` (1-based); none after the script.
HeldKeys KeysAt(const Scene& scene, long tick) {
  const std::size_t i = static_cast<std::size_t>(tick - 1);
  return i < std::strlen(scene.keys) ? sim::KeysForChar(scene.keys[i]).value_or(HeldKeys{}) : HeldKeys{};
}

bool IsTheMoment(const Scene& scene, const GameState& s) {
  if (scene.moment == Moment::Countdown) return s.countdown == scene.value;
  return s.countdown == 0 && s.raceTime == scene.value;
}

}  // namespace

std::span<const Scene> Scenes() { return kScenes; }

Surface Render(const Scene& scene) {
  ScriptedSession session;
  Game& game = session.game;
  OnCourseClick(game, scene.course - 1);
  if (scene.moment == Moment::CourseChosen) return game.display.window;

  ScriptedRun run(game);
  while (run.Next() == RunPhase::Countdown || run.Next() == RunPhase::Race) {
    if (run.Next() == RunPhase::Race) run.Hold(KeysAt(scene, run.RaceTicks() + 1));
    run.Step();
    if (IsTheMoment(scene, game.state)) return game.display.window;
  }
  return {};
}

}  // namespace slalom::golden
