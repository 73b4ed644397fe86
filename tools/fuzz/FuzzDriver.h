// Random play against the game's own handlers on the scripted toolkit:
// keys (with auto-repeat), allowed and disallowed menu clicks, focus loss,
// the close control and large jumps of the clock, at idle, at the start of
// ticks, during the waits between ticks and during the goal sequence. Every
// moment is checked with the InvariantChecker. The same seed gives the same
// play.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace slalom::fuzz {

struct FuzzOptions {
  uint32_t seed = 1;
  // A run still racing after this many ticks is ended with `end` (random
  // steering can send the rider off sideways for ever).
  int maxRaceTicks = 1500;
  // Violations kept; the driver stops at the first.
  std::size_t maxViolations = 8;
};

struct FuzzFigures {
  long iterations = 0;      // idle steps: a few events posted, then the event loop
  long sessions = 0;        // programs ended by `end` or the close control
  long eventsPosted = 0;
  long eventsDelivered = 0;
  long eventsAtTicks = 0;   // delivered at a tick's start, inside a run
  long postedPastLastGate = 0;  // posted during the last frame or the goal sequence
  long clicksDropped = 0;   // clicks on disabled items
  long runsStarted = 0;
  long runsCompleted = 0;   // reached the goal
  long runsQuit = 0;        // ended by `end` or close, including those cut off
  long runsCutOff = 0;      // ended after maxRaceTicks
  long countdownTicks = 0;
  long raceTicks = 0;
  long clockJumps = 0;      // a tick or an idle pause of 350 ms or more
};

class FuzzDriver {
 public:
  explicit FuzzDriver(FuzzOptions options);
  ~FuzzDriver();

  // Runs `count` more iterations, starting a new program whenever one has
  // ended. Returns false once a rule was broken.
  bool Run(long count);

  const FuzzFigures& figures() const { return figures_; }
  const std::vector<std::string>& violations() const { return violations_; }

 private:
  struct Session;
  enum class Phase { Idle, TickStart, Wait, PastLastGate };
  struct Action {
    long iteration;
    int pump;
    const char* what;
    long arg;
  };

  void NewSession();
  void EndSession();
  void IdleStep();
  void OnPump();
  void OnRefresh();

  void PostBurst(Phase phase);
  void PostRandomEvent(Phase phase);
  void PostKey(bool down, int keyCode);
  void PostClick(int slot);
  void PostStart();
  void PostEnd(bool close);
  void PostKeyboardLost();
  // Common to every event, right before its handler runs.
  void Delivered(int postedAtPump);
  void JumpClock(Phase phase);

  int RandomKey();
  uint64_t RandomStartMs();
  void Note(const char* what, long arg);
  void Report(const std::string& what);
  std::string Trail() const;

  uint32_t Below(uint32_t n) { return rng_() % n; }
  bool Chance(uint32_t perMille) { return Below(1000) < perMille; }

  FuzzOptions options_;
  std::mt19937 rng_;
  FuzzFigures figures_;
  std::vector<std::string> violations_;
  std::unique_ptr<Session> session_;
  bool cutOff_ = false;
  std::array<Action, 24> trail_ = {};
  std::size_t trailNext_ = 0;
};

}  // namespace slalom::fuzz
