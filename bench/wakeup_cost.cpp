// What waking up costs on this machine with no work at all: sleeps in
// poll() for 50 ms the given number of times (a whole run of the game
// wakes about 260 times: countdown frames, race and pause ticks, wipe
// steps) and prints the CPU time the thread was charged for each wakeup.
// A figure under which neither the game nor the X server can go per frame.
//
//   build/bench_wakeup_cost [wakeups]     (default 258)
#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
  const int wakeups = argc > 1 ? std::atoi(argv[1]) : 258;
  if (wakeups <= 0) return 2;
  timespec start{}, end{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
  for (int i = 0; i < wakeups; ++i) poll(nullptr, 0, 50);
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
  const double us = (end.tv_sec - start.tv_sec) * 1e6 + (end.tv_nsec - start.tv_nsec) / 1e3;
  std::printf("%d wakeups: %.1f ms of CPU, %.1f us a wakeup\n", wakeups, us / 1000, us / wakeups);
  return 0;
}
