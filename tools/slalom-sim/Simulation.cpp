#include "tools/slalom-sim/Simulation.h"

#include "game/Handlers.h"
#include "game/Race.h"
#include "shells/scripted/ScriptedRun.h"
#include "shells/scripted/ScriptedSession.h"
#include "tools/slalom-sim/TraceRow.h"

namespace slalom::sim {

namespace {

class Simulation {
 public:
  Simulation(const SimOptions& options, std::FILE* csv, ImageSink& images)
      : options_(options), csv_(csv), images_(images) {
    // The images are taken from the window image itself, so the toolkit
    // need not copy every refresh into a screen no one looks at.
    session_.tk.screenWatched = false;
  }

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

  // The run of the start item, step by step: each race tick holds that
  // tick's keys through the game's own key handlers, then runs and is
  // reported. A run cut short by --max-ticks or the sink stops there.
  void Race() {
    ScriptedRun run(game());
    while (run.Next() != RunPhase::Idle) {
      if (run.Next() == RunPhase::Race) {
        if (ticks_ >= options_.maxTicks) return;
        if (images_.StopRun()) {
          outcome_.stopped = true;
          return;
        }
        run.Hold(options_.KeysAt(ticks_ + 1));
      }
      if (run.Step() != RunPhase::Race) continue;
      ++ticks_;
      char line[kTraceRowRoom];
      std::fwrite(line, 1, WriteTraceLine(game().state, line), csv_);
      images_.Frame(static_cast<int>(ticks_), game().display.window);
    }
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
  long ticks_ = 0;
  SimOutcome outcome_;
};

}  // namespace

SimOutcome RunSimulation(const SimOptions& options, std::FILE* csv, ImageSink& images) {
  return Simulation(options, csv, images).Run();
}

}  // namespace slalom::sim
