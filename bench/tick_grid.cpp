// How precisely the frame clock starts ticks on their 100-ms grid with the
// real counter, and what the waiting costs: runs WaitTick for a number of
// ticks and prints the share of a core it used and how late each tick began
// after its earliest legal moment, as a distribution.
//
//   build/bench_tick_grid [ticks]     (default 600 ticks, 60 s)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "simulation/FrameClock.h"
#include "simulation/SteadyClock.h"

namespace {

double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
  using Steady = std::chrono::steady_clock;
  slalom::SteadyClock clock;
  slalom::GameState s;
  // Start on a millisecond boundary so the due moments are exact.
  const uint64_t startMs = clock.Milliseconds();
  while (clock.Milliseconds() == startMs) {
  }
  const Steady::time_point origin = Steady::now();
  s.tickDue = slalom::ClockReading(clock);
  const double cpuBefore = CpuSeconds();
  std::vector<double> lateMs;
  for (int i = 1; i <= ticks; ++i) {
    slalom::WaitTick(s, clock);
    const double elapsed = std::chrono::duration<double, std::milli>(Steady::now() - origin).count();
    // The earliest legal start is the first reading 101 ms after the due moment.
    lateMs.push_back(elapsed - (100.0 * i + 1.0));
  }
  const double wall = std::chrono::duration<double>(Steady::now() - origin).count();
  const double cpu = CpuSeconds() - cpuBefore;
  std::sort(lateMs.begin(), lateMs.end());
  auto at = [&](double q) { return lateMs[static_cast<std::size_t>(q * (lateMs.size() - 1))]; };
  std::printf("ticks %d, wall %.3f s, cpu %.4f s (%.3f%% of one core)\n", ticks, wall, cpu,
              100.0 * cpu / wall);
  std::printf("tick start after the earliest legal moment, ms: min %.3f  p50 %.3f  p90 %.3f  "
              "p99 %.3f  max %.3f\n",
              lateMs.front(), at(0.5), at(0.9), at(0.99), lateMs.back());
  return lateMs.front() < -1.0 ? 1 : 0;  // a tick more than the counter's resolution early
}
