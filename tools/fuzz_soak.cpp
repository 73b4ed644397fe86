// slalom-soak: random play against the game for as long as asked, with every
// rule of the fuzz test checked at every moment. The same seed and count
// replay the same play, so a reported break can be reproduced.
//
//   slalom-soak [--seed N] [--iterations N | --seconds S] [--max-race-ticks N]
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "tools/fuzz/FuzzDriver.h"

namespace {

struct SoakArgs {
  slalom::fuzz::FuzzOptions options;
  long iterations = 10000;
  long seconds = 0;  // when set, runs by wall time instead of by count
};

template <class T>
bool ParseNumber(const char* text, T& out) {
  const std::string_view s(text);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars takes a '-' for signed types only; negative counts are refused.
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  if constexpr (std::is_signed_v<T>) return out >= 0;
  return true;
}

bool Parse(int argc, char** argv, SoakArgs& args) {
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 >= argc) return false;
    const std::string_view name(argv[i]);
    const char* value = argv[i + 1];
    bool ok = false;
    if (name == "--seed") ok = ParseNumber(value, args.options.seed);
    if (name == "--iterations") ok = ParseNumber(value, args.iterations) && args.iterations > 0;
    if (name == "--seconds") ok = ParseNumber(value, args.seconds) && args.seconds > 0;
    if (name == "--max-race-ticks") ok = ParseNumber(value, args.options.maxRaceTicks) && args.options.maxRaceTicks > 0;
    if (!ok) return false;
  }
  return true;
}

void PrintFigures(const slalom::fuzz::FuzzFigures& f, double seconds) {
  std::printf("iterations %ld\nprograms ended %ld\nevents posted %ld\nevents delivered %ld\n"
              "events at tick starts %ld\nevents posted after the last gate %ld\nclicks dropped %ld\n"
              "runs started %ld\nruns completed %ld\nruns ended by end or close %ld (cut off %ld)\n"
              "countdown ticks %ld\nrace ticks %ld\nclock jumps %ld\nseconds %.1f\n",
              f.iterations, f.sessions, f.eventsPosted, f.eventsDelivered, f.eventsAtTicks,
              f.postedPastLastGate, f.clicksDropped, f.runsStarted, f.runsCompleted, f.runsQuit, f.runsCutOff,
              f.countdownTicks, f.raceTicks, f.clockJumps, seconds);
}

}  // namespace

int main(int argc, char** argv) {
  SoakArgs args;
  if (!Parse(argc, argv, args)) {
    std::fprintf(stderr, "usage: %s [--seed N] [--iterations N | --seconds S] [--max-race-ticks N]\n", argv[0]);
    return 2;
  }
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - started).count(); };
  slalom::fuzz::FuzzDriver driver(args.options);
  if (args.seconds > 0) {
    while (elapsed() < static_cast<double>(args.seconds) && driver.Run(100)) {
    }
  } else {
    driver.Run(args.iterations);
  }
  std::printf("seed %u\n", args.options.seed);
  PrintFigures(driver.figures(), elapsed());
  for (const std::string& v : driver.violations()) std::printf("BROKEN: %s\n", v.c_str());
  return driver.violations().empty() ? 0 : 1;
}
