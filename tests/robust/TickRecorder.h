// The real moment and counter reading of a run's start and of every start of
// a tick (each "let pending events run"), and what they say about the
// 100-ms grid: tick k is due 100 k ms after the start's reading, so its
// first legal reading is start + 100 k + 1.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "simulation/SteadyClock.h"

namespace slalom::robust {

using Moment = std::chrono::steady_clock::time_point;

struct TickStart {
  Moment real;
  uint64_t reading;
};

inline double MsBetween(Moment from, Moment to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

class TickRecorder {
 public:
  // The next reading of the counter is the run's start.
  void ArmStart() { armed_ = true; }
  // `before` is taken just before the reading, so the reading's moment is
  // no earlier.
  void NoteReading(Moment before, uint64_t reading) {
    if (!armed_) return;
    armed_ = false;
    start_ = {before, reading};
    started_ = true;
  }
  // Taken at the start of a tick, after a reading the wait accepted.
  void NotePump(uint64_t reading) {
    if (started_) ticks_.push_back({std::chrono::steady_clock::now(), reading});
  }

  const std::vector<TickStart>& ticks() const { return ticks_; }
  Moment startMoment() const { return start_.real; }

  // How late each tick started after its due moment, in ms.
  std::vector<double> LatenessMs() const {
    std::vector<double> late;
    for (std::size_t k = 0; k < ticks_.size(); ++k) {
      late.push_back(MsBetween(start_.real, ticks_[k].real) - 100.0 * k);
    }
    return late;
  }

  // Ticks that started before their due moment, each printed.
  int EarlyTicks() const {
    int early = 0;
    const std::vector<double> late = LatenessMs();
    for (std::size_t k = 0; k < ticks_.size(); ++k) {
      const uint64_t firstLegal = start_.reading + 100 * k + (k > 0 ? 1 : 0);
      if (late[k] >= 0 && ticks_[k].reading >= firstLegal) continue;
      std::printf("tick %zu early: %.3f ms, reading %llu before %llu\n", k, late[k],
                  static_cast<unsigned long long>(ticks_[k].reading),
                  static_cast<unsigned long long>(firstLegal));
      ++early;
    }
    return early;
  }

  // The longest time between two tick starts, in ms.
  double LongestGapMs() const {
    double gap = 0;
    for (std::size_t k = 1; k < ticks_.size(); ++k) {
      gap = std::max(gap, MsBetween(ticks_[k - 1].real, ticks_[k].real));
    }
    return gap;
  }

  // For each tick after the first: how many counter milliseconds past its
  // first legal reading it started, as "ms:ticks" pairs.
  std::vector<std::pair<uint64_t, int>> CounterLateness() const {
    std::vector<std::pair<uint64_t, int>> table;
    for (std::size_t k = 1; k < ticks_.size(); ++k) {
      const uint64_t firstLegal = start_.reading + 100 * k + 1;
      const uint64_t late = ticks_[k].reading > firstLegal ? ticks_[k].reading - firstLegal : 0;
      auto it = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == late; });
      if (it == table.end()) {
        table.push_back({late, 1});
      } else {
        ++it->second;
      }
    }
    std::sort(table.begin(), table.end());
    return table;
  }

  void PrintLateness() const {
    std::vector<double> late = LatenessMs();
    if (late.empty()) return;
    std::sort(late.begin(), late.end());
    auto at = [&](double q) { return late[static_cast<std::size_t>(q * (late.size() - 1))]; };
    std::printf("tick start after its due moment, ms: min %.3f p50 %.3f p90 %.3f p99 %.3f max %.3f\n",
                late.front(), at(0.5), at(0.9), at(0.99), late.back());
    std::printf("longest gap between tick starts: %.3f ms\n", LongestGapMs());
    std::printf("counter ms past the first legal reading (ms:ticks):");
    for (const auto& [ms, n] : CounterLateness()) {
      std::printf(" %llu:%d", static_cast<unsigned long long>(ms), n);
    }
    std::printf("\n");
  }

 private:
  bool armed_ = false;
  bool started_ = false;
  TickStart start_{};
  std::vector<TickStart> ticks_;
};

// The steady clock, with the reading that starts a run noted in a recorder.
class RecordingClock : public Clock {
 public:
  explicit RecordingClock(TickRecorder& recorder) : recorder_(recorder) {}
  uint64_t Milliseconds() override {
    const Moment before = std::chrono::steady_clock::now();
    const uint64_t reading = steady_.Milliseconds();
    recorder_.NoteReading(before, reading);
    return reading;
  }
  void SleepUntil(uint64_t ms) override { steady_.SleepUntil(ms); }
  // A reading for the recorder's notes, never taken as the game's.
  uint64_t Peek() { return steady_.Milliseconds(); }

 private:
  SteadyClock steady_;
  TickRecorder& recorder_;
};

}  // namespace slalom::robust
