#include "simulation/FrameClock.h"

namespace slalom {

namespace {

constexpr int kCycle = 30000;

// Milliseconds since tickDue, modulo 30000, for a tick that is not yet due
// (0..100).
int ElapsedSinceDue(int16_t tickNow, int16_t tickDue) {
  return tickNow < tickDue ? tickNow - tickDue + kCycle : tickNow - tickDue;
}

}  // namespace

int16_t ClockReading(Clock& clock) {
  return static_cast<int16_t>(clock.Milliseconds() % kCycle);
}

// Deliberate: the comparisons are strict and made on remainders, so a
// reading of exactly tickDue + 100 keeps waiting and a delay is only known
// modulo 30 seconds. Every value stays within -29900..30099.
bool TickIsDue(int16_t tickNow, int16_t tickDue) {
  if (tickNow < tickDue) return tickNow > tickDue - 29900;
  return tickNow > tickDue + 100;
}

TickPoll PollTick(GameState& s, Clock& clock) {
  const uint64_t reading = clock.Milliseconds();
  s.tickNow = static_cast<int16_t>(reading % kCycle);
  if (!TickIsDue(s.tickNow, s.tickDue)) {
    // The first reading that can end the wait comes 101 ms after tickDue;
    // the look then decides, as every look does.
    return {false, reading + static_cast<uint64_t>(101 - ElapsedSinceDue(s.tickNow, s.tickDue))};
  }
  // The schedule moves in exact 100-ms steps however late the look is, so
  // late ticks run back to back until the schedule is ahead again.
  s.tickDue = static_cast<int16_t>((s.tickDue + 100) % kCycle);
  return {true, reading};
}

void WaitTick(GameState& s, Clock& clock) {
  for (TickPoll poll = PollTick(s, clock); !poll.due; poll = PollTick(s, clock)) {
    clock.SleepUntil(poll.lookAgainAt);
  }
}

}  // namespace slalom
