#include "tools/slalom-sim/Simulation.h"

#include "game/Handlers.h"
#include "game/Goal.h"
#include "game/Race.h"
#include "shells/scripted/ScriptedSession.h"
#include "simulation/FrameClock.h"
#include "tools/slalom-sim/TraceRow.h"

namespace slalom::sim {

namespace {

class Simulation {
 public:
  Simulation(const SimOptions& options, std::FILE* csv, ImageSink& images)
      : options_(options), csv_(csv), images_(images) {}

  SimOutcome Run() {
    ChooseCourse();
    std::fprintf(csv_, "%s\n", kCsvHeader);
    Race();
    const GameState& s = game().state;
    outcome_.reachedGoal = RaceOver(s);
    if (outcome_.reachedGoal && !outcome_.stopped) AfterGoal();
    outcome_.ticks = ticks_;
    outcome_.raceTime = s.raceTime;
    outcome_.missCount = s.missCount;
    outcome_.score = s.score;
    return outcome_;
  }

 private:
  Game& game() { return session_.game; }

  void ChooseCourse() {
    OnMenuClick(game(), CourseItem(options_.course - 1));
    images_.Frame(0, game().display.window);  // the frame drawn when the course is chosen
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
      if (images_.StopRun()) {
        outcome_.stopped = true;
        return;
      }
      ++ticks_;
      HoldKeys(options_.KeysAt(ticks_));
      RaceTick(game());
      std::fprintf(csv_, "%s\n", TraceRow(game().state).c_str());
      images_.Frame(static_cast<int>(ticks_), game().display.window);
      WaitTick(game().state, game().clock);
    }
    if (RaceOver(game().state)) ShowGoal(game());
  }

  void HoldKeys(HeldKeys want) {
    ApplyKeyChanges(game(), held_, want);
    held_ = want;
  }

  void AfterGoal() {
    images_.Goal(game().display.window);
    if (options_.hscoreFile.empty()) return;
    OnMenuClick(game(), MenuItem::HighScore);
    images_.HighScores(game().display.window);
  }

  const SimOptions& options_;
  std::FILE* csv_;
  ImageSink& images_;
  ScriptedSession session_;
  HeldKeys held_;
  long ticks_ = 0;
  SimOutcome outcome_;
};

}  // namespace

SimOutcome RunSimulation(const SimOptions& options, std::FILE* csv, ImageSink& images) {
  return Simulation(options, csv, images).Run();
}

}  // namespace slalom::sim
