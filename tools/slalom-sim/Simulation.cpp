#include "tools/slalom-sim/Simulation.h"

#include <set>

#include "game/FrmSnow.h"
#include "game/Goal.h"
#include "game/Race.h"
#include "shells/scripted/ScriptedSession.h"
#include "simulation/FrameClock.h"
#include "tools/slalom-sim/TraceRow.h"

namespace slalom::sim {

namespace {

class Simulation {
 public:
  Simulation(const SimOptions& options, std::FILE* csv) : options_(options), csv_(csv) {
    for (const FrameShot& shot : options.frameShots) wantedTicks_.insert(shot.tick);
  }

  SimOutcome Run() {
    ChooseCourse();
    std::fprintf(csv_, "%s\n", kCsvHeader);
    Race();
    const GameState& s = game().state;
    outcome_.reachedGoal = RaceOver(s);
    if (outcome_.reachedGoal) AfterGoal();
    outcome_.ticks = ticks_;
    outcome_.raceTime = s.raceTime;
    outcome_.missCount = s.missCount;
    outcome_.score = s.score;
    return std::move(outcome_);
  }

 private:
  Game& game() { return session_.game; }

  void ChooseCourse() {
    OnMenuClick(game(), CourseItem(options_.course - 1));
    KeepFrame(0);  // the frame drawn when the course is chosen
  }

  // The run of the start item, stepped here tick by tick: each race tick
  // holds that tick's keys through the game's own key handlers, then runs
  // and reports the tick.
  void Race() {
    BeginRun(game());
    do {
      CountdownTick(game());
      WaitTick(game().state, game().clock);
    } while (game().state.countdown > 0);
    while (!RaceOver(game().state) && ticks_ < options_.maxTicks) {
      ++ticks_;
      HoldKeys(options_.KeysAt(ticks_));
      RaceTick(game());
      std::fprintf(csv_, "%s\n", TraceRow(game().state).c_str());
      KeepFrame(static_cast<int>(ticks_));
      WaitTick(game().state, game().clock);
    }
    if (RaceOver(game().state)) ShowGoal(game());
  }

  void HoldKeys(HeldKeys want) {
    ApplyKeyChanges(game(), held_, want);
    held_ = want;
  }

  void KeepFrame(int tick) {
    if (wantedTicks_.count(tick) != 0) outcome_.frames.insert_or_assign(tick, game().display.window);
  }

  void AfterGoal() {
    if (!options_.goalFile.empty()) outcome_.goalImage = game().display.window;
    if (options_.hscoreFile.empty()) return;
    OnMenuClick(game(), MenuItem::HighScore);
    outcome_.hscoreImage = game().display.window;
  }

  const SimOptions& options_;
  std::FILE* csv_;
  ScriptedSession session_;
  std::set<int> wantedTicks_;
  HeldKeys held_;
  long ticks_ = 0;
  SimOutcome outcome_;
};

}  // namespace

SimOutcome RunSimulation(const SimOptions& options, std::FILE* csv) {
  return Simulation(options, csv).Run();
}

}  // namespace slalom::sim
