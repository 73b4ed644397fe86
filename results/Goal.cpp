#include "results/Goal.h"

#include "display/NumberText.h"
#include "sim/FrameClock.h"
#include "state/Numbers.h"

namespace slalom {

namespace {

constexpr int kPauseTicks = 10;  // one second on the last race frame
constexpr int kWipeSteps = 125;
constexpr int kMissPenalty = 20;

// Two one-pixel strokes per step, one from each side, each shown at once;
// they leave every even column of the race view white.
void Wipe(Game& game) {
  Surface& window = game.display.window;
  for (int i = 0; i < kWipeSteps; ++i) {
    window.FillBox(4 * i, 0, 4 * i, 399, kBrightWhite);
    window.FillBox(498 - 4 * i, 0, 498 - 4 * i, 399, kBrightWhite);
    game.toolkit.Refresh(window);
  }
}

struct NewRecords {
  bool bestTime = false;
  bool hiScore = false;
};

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

uint8_t RecordColour(bool isNew) { return isNew ? kMagenta : kBlue; }

void DrawResult(const GameState& s, Display& d, NewRecords fresh) {
  const int size = TypePixels(s.twipsY * 4, s.twipsY);
  d.fonts.Draw(d.window, 40, 40, size, kLightRed, "GOAL!");
  d.fonts.Draw(d.window, 40, 140, size, kBlue, "TIME");
  d.fonts.Draw(d.window, 40, 240, size, kBlue, "SCORE");
  d.fonts.Draw(d.window, 300, 140, size, RecordColour(fresh.bestTime),
               Formatted(s.raceTime, "00'0").view());
  d.fonts.Draw(d.window, 300, 240, size, RecordColour(fresh.hiScore),
               Formatted(s.score, "0000").view());
}

}  // namespace

void ShowGoal(Game& game) {
  GameState& s = game.state;
  for (int i = 0; i < kPauseTicks; ++i) WaitTick(s, game.toolkit);
  // The band shows with the first wipe step.
  game.display.window.FillBox(0, 0, 499, 199, kLightCyan);
  Wipe(game);
  // A score beyond 32767 (a run of nearly an hour) sticks at 32767.
  s.score = Saturate16(s.raceTime + static_cast<int32_t>(s.missCount) * kMissPenalty);
  const NewRecords fresh = UpdateRecords(s);
  DrawResult(s, game.display, fresh);
  // No refresh: the result shows when the window repaints after the run.
  game.toolkit.SetEnabled(MenuItem::Start, true);
  game.toolkit.SetEnabled(MenuItem::HScore, true);
  game.toolkit.SetEnabled(MenuItem::SetC, true);
}

}  // namespace slalom
