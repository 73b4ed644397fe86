#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "simulation/FrameClock.h"
#include "simulation/SteadyClock.h"

namespace slalom {
namespace {

// A counter that answers from a list of readings, then stays at the last.
class ListedClock : public Clock {
 public:
  explicit ListedClock(std::vector<uint64_t> readings) : readings_(std::move(readings)) {}
  uint64_t Milliseconds() override {
    const uint64_t r = readings_[next_ < readings_.size() ? next_ : readings_.size() - 1];
    ++next_;
    return r;
  }
  void SleepUntil(uint64_t) override {}
  std::size_t reads() const { return next_; }

 private:
  std::vector<uint64_t> readings_;
  std::size_t next_ = 0;
};

// A clock that moves on by one millisecond per reading and to the end of
// every sleep.
class SteppingClock : public Clock {
 public:
  explicit SteppingClock(uint64_t start) : now(start) {}
  uint64_t Milliseconds() override { return now++; }
  void SleepUntil(uint64_t ms) override { now = std::max(now, ms); }
  uint64_t now;
};

TEST(FrameClock, DueRuleOnRemainders) {
  const struct { int16_t due, now; bool isDue; } cases[] = {
      {1000, 1000, false}, {1000, 1100, false}, {1000, 1101, true}, {1000, 29999, true},
      {29899, 29999, false}, {29899, 0, true}, {29950, 29999, false}, {29950, 50, false},
      {29950, 51, true}, {29950, 29949, true}, {0, 29999, true}, {0, 100, false}, {0, 101, true},
  };
  for (auto c : cases) EXPECT_EQ(TickIsDue(c.now, c.due), c.isDue) << c.due << " " << c.now;
}

TEST(FrameClock, WaitEndsAtTheFirstDueReading) {
  const struct {
    int16_t due;
    std::vector<uint64_t> readings;
    std::size_t readsToEnd;
    int16_t dueAfter;
  } cases[] = {
      {1000, {1000, 1050, 1100, 1101}, 4, 1100},
      {29899, {29899, 29999, 30000}, 3, 29999},           // reading 0
      {29950, {29950, 29999, 30000, 30050, 30051}, 5, 50},  // 0..50 keep waiting
      {1000, {1350}, 1, 1100},                            // late: at once
  };
  for (const auto& c : cases) {
    GameState s;
    s.tickDue = c.due;
    ListedClock clock(c.readings);
    WaitTick(s, clock);
    EXPECT_EQ(clock.reads(), c.readsToEnd) << c.due;
    EXPECT_EQ(s.tickDue, c.dueAfter);
    EXPECT_EQ(s.tickNow, static_cast<int16_t>(c.readings[c.readsToEnd - 1] % 30000));
  }
}

TEST(FrameClock, LateTickCatchesUpByWholeSteps) {
  // A tick whose work took 350 ms: its own call and the next two return
  // after one reading each, the one after that waits again.
  GameState s;
  s.tickDue = 1000;
  SteppingClock clock(1350);
  for (int16_t dueAfter : {1100, 1200, 1300}) {
    const uint64_t before = clock.now;
    WaitTick(s, clock);
    EXPECT_EQ(clock.now, before + 1) << "returned after a single reading";
    EXPECT_EQ(s.tickDue, dueAfter);
  }
  WaitTick(s, clock);
  EXPECT_EQ(s.tickDue, 1400);
  EXPECT_EQ(clock.now, 1402u);  // the reading 1401 ended the wait
}

TEST(FrameClock, TenTicksTakeOneSecond) {
  GameState s;
  SteppingClock clock(5000);
  s.tickDue = ClockReading(clock);
  for (int i = 0; i < 10; ++i) WaitTick(s, clock);
  EXPECT_EQ(s.tickDue, 6000);
  EXPECT_EQ(clock.now, 6002u);  // ended by the reading 6001
}

TEST(FrameClock, DelayIsOnlyKnownModulo30Seconds) {
  GameState s;
  s.tickDue = 1000;
  ListedClock late(std::vector<uint64_t>{1000 + 30050, 1000 + 30100, 1000 + 30101});
  WaitTick(s, late);
  EXPECT_EQ(late.reads(), 3u);  // 30050 ms late looks like 50 ms
  s.tickDue = 1000;
  ListedClock veryLate(std::vector<uint64_t>{1000 + 29950});
  WaitTick(s, veryLate);
  EXPECT_EQ(veryLate.reads(), 1u);
}

// The counter is 64 bits wide: around the points where a 32-bit counter
// would turn negative or wrap, the schedule keeps its 100-ms grid.
TEST(FrameClock, KeepsItsGridAcrossTheCounters32BitPoints) {
  for (uint64_t point : {uint64_t{1} << 31, uint64_t{1} << 32}) {
    SteppingClock clock(point - 1234);
    GameState s;
    s.tickDue = ClockReading(clock);
    const uint64_t start = clock.now - 1;
    for (int i = 1; i <= 30; ++i) {
      WaitTick(s, clock);
      EXPECT_EQ(s.tickDue, static_cast<int16_t>((start + 100 * i) % 30000));
      EXPECT_EQ(clock.now - 1, start + 100 * i + 101 - 100) << "tick " << i;
      EXPECT_GE(s.tickNow, 0);
      EXPECT_LT(s.tickNow, 30000);
    }
  }
}

TEST(FrameClock, NeverReturnsEarlyAndSleepsMostOfTheWait) {
  SteppingClock clock(777);
  GameState s;
  s.tickDue = ClockReading(clock);
  const uint64_t due = clock.now - 1;
  int reads = 0;
  class Counting : public Clock {
   public:
    explicit Counting(SteppingClock& c, int& n) : c_(c), n_(n) {}
    uint64_t Milliseconds() override { ++n_; return c_.Milliseconds(); }
    void SleepUntil(uint64_t ms) override { c_.SleepUntil(ms); }
   private:
    SteppingClock& c_;
    int& n_;
  } counting(clock, reads);
  WaitTick(s, counting);
  EXPECT_EQ(clock.now - 1, due + 101);
  EXPECT_LE(reads, 5) << "the wait sleeps instead of polling all the time";
}

// A counter standing still between sleeps, which end exactly on time.
class DeadlineClock : public Clock {
 public:
  explicit DeadlineClock(uint64_t start) : now(start) {}
  uint64_t Milliseconds() override {
    ++reads;
    return now;
  }
  void SleepUntil(uint64_t ms) override {
    deadlines.push_back(ms);
    now = std::max(now, ms);
  }
  uint64_t now;
  int reads = 0;
  std::vector<uint64_t> deadlines;
};

// One sleep straight to the first reading that may end the wait, also
// across the remainder's wrap, then one reading to see it has come.
TEST(FrameClock, SleepsOnceToTheFirstReadingThatEndsTheWait) {
  const struct { int16_t due; uint64_t reading, deadline; } cases[] = {
      {1000, 1000, 1101},
      {1000, 1100, 1101},                     // a reading of tickDue + 100 still waits
      {29950, 29999, 30051},                  // ends at the remainder 51
      {29950, 30020, 30051},                  // already past the wrap
      {29899, 29950, 30000},                  // ends at the remainder 0
      {1000, 7 * 30000ull + 1050, 7 * 30000ull + 1101},  // a counter of many cycles
  };
  for (const auto& c : cases) {
    GameState s;
    s.tickDue = c.due;
    DeadlineClock clock(c.reading);
    WaitTick(s, clock);
    EXPECT_EQ(clock.deadlines, std::vector<uint64_t>{c.deadline}) << c.due << " " << c.reading;
    EXPECT_EQ(clock.reads, 2);
    EXPECT_EQ(s.tickNow, static_cast<int16_t>(c.deadline % 30000));
    EXPECT_EQ(s.tickDue, (c.due + 100) % 30000);
  }
}

// The real counter: a sleep never ends before its reading has come.
TEST(SteadyClock, SleepEndsNoEarlierThanItsReading) {
  SteadyClock clock;
  for (uint64_t ahead : {0, 1, 3}) {
    const uint64_t deadline = clock.Milliseconds() + ahead;
    clock.SleepUntil(deadline);
    EXPECT_GE(clock.Milliseconds(), deadline) << ahead;
  }
}

}  // namespace
}  // namespace slalom
