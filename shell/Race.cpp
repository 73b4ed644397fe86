#include "shell/Race.h"

#include "display/MapPanel.h"
#include "display/RaceView.h"
#include "results/Goal.h"
#include "sim/FrameClock.h"
#include "sim/GateJudge.h"
#include "sim/Physics.h"
#include "state/Numbers.h"

namespace slalom {

void ResetCourse(Game& game) {
  GameState& s = game.state;
  s.posX = 0;
  s.posY = 0;
  s.velX = 0;
  s.velY = 0;
  s.heading = 0;
  s.raceTime = 0;
  s.missCount = 0;
  s.nextGate = 0;
  s.speed = 0;
  s.gateCount = s.courseGates[s.courseNo];
  s.slope = StoreFloat(0.4 + IntDiv(s.courseNo, 2) * 0.1);
  DrawCourseMap(s, game.display.picMap);
}

void RunCountdown(Game& game) {
  GameState& s = game.state;
  do {
    game.toolkit.PumpEvents();
    if (game.toolkit.Quitting()) return;
    s.countdown = static_cast<int16_t>(s.countdown - 1);
    DrawFrame(game);
    WaitTick(s, game.toolkit);
  } while (s.countdown > 0);
}

void RaceLoop(Game& game) {
  GameState& s = game.state;
  do {
    game.toolkit.PumpEvents();
    if (game.toolkit.Quitting()) return;
    PhysicsStep(s);
    // The race clock stops at 32767 ticks (about 55 minutes) rather than
    // overflowing; the run goes on until the last gate or the end.
    s.raceTime = Saturate16(s.raceTime + 1);
    JudgeGates(s);
    DrawFrame(game);
    WaitTick(s, game.toolkit);
  } while (s.nextGate < s.gateCount);
  ShowGoal(game);
}

}  // namespace slalom
