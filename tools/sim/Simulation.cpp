#include "tools/sim/Simulation.h"

#include <set>

#include "shell/FrmSnow.h"
#include "shell/Game.h"
#include "shell/ScriptedToolkit.h"

namespace slalom::sim {

const char* const kCsvHeader =
    "tick,steerDir,shiftHeld,heading,turnStep,sideHeading,glideTicks,accX,accY,velX,velY,"
    "posX,posY,speed,nextGate,missCount";

namespace {

// Every float field printed from its 32-bit value with 9 significant digits,
// enough to tell any two floats apart.
void WriteRow(std::FILE* csv, const GameState& s) {
  std::fprintf(csv, "%d,%d,%d,%d,%d,%d,%d,%.9g,%.9g,%.9g,%.9g,%d,%d,%.9g,%d,%d\n", s.raceTime,
               s.steerDir, s.shiftHeld, s.heading, s.turnStep, s.sideHeading, s.glideTicks,
               static_cast<double>(s.accX), static_cast<double>(s.accY),
               static_cast<double>(s.velX), static_cast<double>(s.velY), s.posX, s.posY,
               static_cast<double>(s.speed), s.nextGate, s.missCount);
}

class Simulation {
 public:
  Simulation(const SimOptions& options, std::FILE* csv)
      : options_(options), csv_(csv), game_(tk_) {
    for (const FrameShot& shot : options.frameShots) wantedTicks_.insert(shot.tick);
    tk_.Attach(game_);
  }

  SimOutcome Run() {
    Load(game_);
    ChooseCourse();
    std::fprintf(csv_, "%s\n", kCsvHeader);
    Race();
    outcome_.reachedGoal = !tk_.Quitting() && game_.state.nextGate >= game_.state.gateCount;
    if (outcome_.reachedGoal) AfterGoal();
    const GameState& s = game_.state;
    outcome_.ticks = ticks_;
    outcome_.raceTime = s.raceTime;
    outcome_.missCount = s.missCount;
    outcome_.score = s.score;
    return std::move(outcome_);
  }

 private:
  void ChooseCourse() {
    tk_.PostClick(CourseItem(options_.course - 1));
    tk_.RunPending();
    KeepFrame(0);  // the frame drawn when the course is chosen
  }

  // Clicks start: the whole run, countdown to goal, happens inside.
  void Race() {
    tk_.onPump = [this] { OnPump(); };
    tk_.onRefresh = [this](const Surface&) { OnRefresh(); };
    tk_.PostClick(MenuItem::Start);
    tk_.RunPending();
    tk_.onPump = nullptr;
    tk_.onRefresh = nullptr;
  }

  // The race proper: the countdown is over and gates are still ahead.
  bool Racing() const {
    const GameState& s = game_.state;
    return s.countdown == 0 && s.nextGate < s.gateCount;
  }

  // The start of a tick's "let pending events run": during the race the
  // coming tick's keys are pressed and released here, through the game's
  // own key handlers, so they are held exactly during that tick.
  void OnPump() {
    if (!Racing()) return;
    if (ticks_ >= options_.maxTicks) {
      tk_.Quit();
      return;
    }
    ++ticks_;
    HoldKeys(options_.KeysAt(ticks_));
    awaitingFrame_ = true;
  }

  // The first refresh after the tick's pump shows that tick's frame, drawn
  // after its gates were judged; the goal wipe's refreshes come later.
  void OnRefresh() {
    if (!awaitingFrame_) return;
    awaitingFrame_ = false;
    WriteRow(csv_, game_.state);
    KeepFrame(static_cast<int>(ticks_));
  }

  void HoldKeys(HeldKeys want) {
    tk_.PostKeyChanges(held_, want);
    held_ = want;
  }

  void KeepFrame(int tick) {
    if (wantedTicks_.count(tick) != 0) outcome_.frames.insert_or_assign(tick, game_.display.window);
  }

  void AfterGoal() {
    if (!options_.goalFile.empty()) outcome_.goalImage = game_.display.window;
    if (options_.hscoreFile.empty()) return;
    tk_.PostClick(MenuItem::HScore);
    tk_.RunPending();
    outcome_.hscoreImage = game_.display.window;
  }

  const SimOptions& options_;
  std::FILE* csv_;
  ScriptedToolkit tk_;
  Game game_;
  std::set<int> wantedTicks_;
  HeldKeys held_;
  long ticks_ = 0;
  bool awaitingFrame_ = false;
  SimOutcome outcome_;
};

}  // namespace

SimOutcome RunSimulation(const SimOptions& options, std::FILE* csv) {
  return Simulation(options, csv).Run();
}

}  // namespace slalom::sim
