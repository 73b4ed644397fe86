#include "game/Goal.h"

#include "display/Screens.h"
#include "state/Numbers.h"

namespace slalom {

namespace {

constexpr int kMissPenalty = 20;
// The band and the wipe cover the race view, left of the map panel.
constexpr Rect kRaceView{0, 0, 500, kAreaHeight};

}  // namespace

// Both tests are strict and independent; only a run without a miss can set
// the best time.
NewRecords UpdateRecords(GameState& s) {
  NewRecords fresh;
  if (s.raceTime < s.bestTime[s.courseNo] && s.missCount == 0) {
    fresh.bestTime = true;
    s.bestTime[s.courseNo] = s.raceTime;
  }
  if (s.score < s.hiScore[s.courseNo]) {
    fresh.hiScore = true;
    s.hiScore[s.courseNo] = s.score;
  }
  return fresh;
}

// The band drawn before the first step shows with it; every later step
// shows just its two new columns.
void GoalWipeStep(Game& game, int step) {
  if (step == 0) DrawGoalBand(game.display);
  const WipeColumns wiped = DrawWipeStep(game.display, step);
  const Rect columns[] = {{wiped.left, 0, 1, kAreaHeight}, {wiped.right, 0, 1, kAreaHeight}};
  if (step == 0) {
    game.toolkit.Refresh(game.display.window, {&kRaceView, 1});
  } else {
    game.toolkit.Refresh(game.display.window, columns);
  }
}

void ShowGoal(Game& game) { game.run = {RunPhase::Wipe, kPauseTicks, 0}; }

void FinishGoal(Game& game) {
  GameState& s = game.state;
  // A score beyond 32767 (a run of nearly an hour) sticks at 32767.
  s.score = Saturate16(s.raceTime + static_cast<int32_t>(s.missCount) * kMissPenalty);
  const NewRecords fresh = UpdateRecords(s);
  DrawGoalResult(s, game.display, fresh.bestTime, fresh.hiScore);
  // No refresh: the result shows when the window repaints after the run.
  game.menus.SetIdle(game.toolkit, true);
}

}  // namespace slalom
