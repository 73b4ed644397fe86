#include "game/Race.h"

#include "display/MapPanel.h"
#include "display/RaceView.h"
#include "game/Run.h"
#include "simulation/FrameClock.h"
#include "simulation/GateJudge.h"
#include "simulation/Physics.h"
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

void DrawFrame(Game& game) {
  ComposeFrame(game.state, game.display);
  game.toolkit.RefreshAll(game.display.window);
}

void BeginRun(Game& game) {
  GameState& s = game.state;
  ResetCourse(game);
  game.menus.SetIdle(game.toolkit, false);
  s.countdown = 30;
  s.tickDue = ClockReading(game.clock);
  // Nothing is drawn yet: the first picture of the run is the first
  // countdown frame.
  BeginSteps(game);
}

void CountdownTick(Game& game) {
  game.state.countdown = static_cast<int16_t>(game.state.countdown - 1);
  DrawFrame(game);
}

void RaceTick(Game& game) {
  GameState& s = game.state;
  PhysicsStep(s);
  // The race clock stops at 32767 ticks (about 55 minutes) rather than
  // overflowing; the run goes on until the last gate or the end.
  s.raceTime = Saturate16(s.raceTime + 1);
  JudgeGates(s);
  DrawFrame(game);
}

bool RaceOver(const GameState& s) { return s.nextGate >= s.gateCount; }


}  // namespace slalom
