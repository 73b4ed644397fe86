#include "tests/golden/Scenes.h"

#include <cstring>

#include "game/FrmSnow.h"
#include "shells/scripted/ScriptedSession.h"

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

void HoldKeys(GameState& s, char c) {
  s.steerDir = c == 'r' || c == 'R' ? 1 : c == 'l' || c == 'L' ? -1 : 0;
  s.shiftHeld = c == 'R' || c == 'L' || c == 's' ? 1 : 0;
}

bool IsTheMoment(const Scene& scene, const GameState& s) {
  if (scene.moment == Moment::Countdown) return s.countdown == scene.value;
  return s.countdown == 0 && s.raceTime == scene.value;
}

}  // namespace

std::span<const Scene> Scenes() { return kScenes; }

Surface Render(const Scene& scene) {
  ScriptedSession session;
  ScriptedToolkit& tk = session.tk;
  Game& game = session.game;
  OnCourseClick(game, scene.course - 1);
  if (scene.moment == Moment::CourseChosen) return game.display.window;

  GameState& s = game.state;
  Surface shot;
  tk.onPump = [&] {
    // Race ticks only: the keys of tick t are held while it runs.
    if (s.countdown != 0) return;
    const std::size_t tick = static_cast<std::size_t>(s.raceTime);
    HoldKeys(s, tick < std::strlen(scene.keys) ? scene.keys[tick] : '.');
  };
  tk.onRefresh = [&](const Surface& image) {
    if (shot.Width() != 0 || !IsTheMoment(scene, s)) return;
    shot = image;
    tk.Quit();
  };
  tk.PostClick(MenuItem::Start);
  tk.RunPending();
  return shot;
}

}  // namespace slalom::golden
