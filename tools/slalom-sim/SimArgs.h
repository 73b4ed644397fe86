// The simulator's command line, read with CLI11. Kept free of the game and
// of any toolkit so it can be tested on its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shells/scripted/HeldKeys.h"

namespace slalom::sim {

inline constexpr int kDefaultMaxTicks = 3000;
inline constexpr int kMaxTicksLimit = 1000000;  // about 28 hours of race

// The keys held during one race tick.
using slalom::HeldKeys;

// One script character: '.' none, 'r' Right, 'R' Right with Shift, 'l' Left,
// 'L' Left with Shift, 's' Shift alone. Nothing for any other character.
std::optional<HeldKeys> KeysForChar(char c);

// A window image wanted after the frame of race tick `tick`.
struct FrameShot {
  int tick = 0;
  std::string file;
};

struct SimOptions {
  int course = 0;  // 1..6
  std::string keys;  // character k is held during race tick k + 1
  int maxTicks = kDefaultMaxTicks;
  std::vector<FrameShot> frameShots;
  std::string goalFile;    // empty: not wanted
  std::string hscoreFile;  // empty: not wanted

  // The keys held during race tick `tick` (1-based); none after the script.
  HeldKeys KeysAt(long tick) const;
  // Every image file asked for, in command-line order of kind.
  std::vector<std::string> OutputFiles() const;
};

struct ParsedArgs {
  std::optional<SimOptions> options;
  std::string help;   // the usage, set when --help was asked for
  std::string error;  // one printable line, set when neither of the others is
};

// `args` without the program name. Every value is checked here; control
// characters and invalid UTF-8 echoed in an error are escaped.
ParsedArgs ParseSimArgs(const std::vector<std::string>& args);

}  // namespace slalom::sim
