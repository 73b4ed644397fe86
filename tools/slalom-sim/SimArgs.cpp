/*
 * Turns the command line into a SimOptions, the help text or one printable error line. CLI11 only
 * sorts the words into strings; Convert then checks and stores each value, and CheckWhole compares
 * values with one another once all of them are sound. Every failure goes through Fail, and a set
 * error_ keeps the options from being returned. KeysForChar serves twice, to validate the script
 * here and to read it tick by tick during the run.
 */
#include "tools/slalom-sim/SimArgs.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <set>

#include "tools/slalom-sim/Printable.h"

namespace slalom::sim {

namespace {

constexpr const char* kFooter = R"(SCRIPT holds one character per race tick: . no key, r Right, R Right+Shift,
l Left, L Left+Shift, s Shift alone; no key is held after the script ends.
Each race tick prints one CSV row; the last line is "# goal ..." or
"# unfinished". Images are written only if the run reaches every one of
them, all of them or none.
Exit codes: 0 done, 1 an output could not be written, 2 bad arguments.)";

// A plain decimal number in [lo, hi]: digits only, no sign, no spaces.
std::optional<int> ParseNumber(std::string_view text, int lo, int hi) {
  // Nine digits reach at most 999999999, which fits an int, so std::stoi below cannot throw.
  // Leading zeros count towards the nine: 007 gives 7, but 0000000001 is refused.
  if (text.empty() || text.size() > 9) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  const int value = std::stoi(std::string(text));
  if (value < lo || value > hi) return std::nullopt;
  return value;
}

// The words as given: CLI11 sees the command line's shape (names, how many
// values each takes, --help); the checks of the values are ours.
struct RawArgs {
  std::string course, keys, maxTicks, goalFile, hscoreFile;
  std::vector<std::string> pngAt;  // TICK, FILE, TICK, FILE, ...
};

// Good for one parse only, since raw_, options_ and error_ are filled in and never reset.
class Parser {
 public:
  Parser() : app_("Runs one course of the game headless and prints every race tick as CSV.", "slalom-sim") {
    app_.footer(kFooter);
    course_ = Single("--course", raw_.course, "N", "the course, 1-6")->required();
    keys_ = Single("--keys", raw_.keys, "SCRIPT", "the keys held in each race tick");
    maxTicks_ = Single("--max-ticks", raw_.maxTicks, "T", "stop an unfinished run after T race ticks (default 3000)");
    // Each --png-at takes exactly one TICK FILE pair; without allow_extra_args(false) it could go
    // on to swallow the words after it.
    app_.add_option("--png-at", raw_.pngAt, "write the window image after race tick TICK (0: the start line); may be repeated")
        ->type_name("TICK FILE")
        ->type_size(2)
        ->expected(1, CLI::detail::expected_max_vector_size)
        ->allow_extra_args(false);
    goal_ = Single("--png-goal", raw_.goalFile, "FILE", "write the goal screen");
    hscore_ = Single("--png-hscore", raw_.hscoreFile, "FILE", "write the high-score screen after the run");
  }

  ParsedArgs Run(const std::vector<std::string>& args) {
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    try {
      app_.parse(reversed);
    } catch (const CLI::CallForHelp&) {
      // CallForHelp derives from ParseError, so it has to be caught first, or --help would end as
      // an error.
      return {std::nullopt, app_.help(), ""};
    } catch (const CLI::ParseError& e) {
      Fail(e.what());
    }
    if (error_.empty()) Convert();
    if (error_.empty()) CheckWhole();
    // Messages are built from raw argument text and escaped once, here.
    if (!error_.empty()) return {std::nullopt, "", Printable(error_)};
    return {options_, "", ""};
  }

 private:
  // An option given at most once; a second one is reported by Convert.
  CLI::Option* Single(const char* name, std::string& value, const char* typeName, const char* what) {
    // TakeLast lets a repeated option through the parse, while count() still tells Convert that it
    // was repeated.
    return app_.add_option(name, value, what)
        ->type_name(typeName)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  }

  void Convert() {
    for (CLI::Option* once : {course_, keys_, maxTicks_, goal_, hscore_}) {
      if (once->count() > 1) return Fail(once->get_name() + " given more than once");
    }
    if (auto v = Number("--course N", raw_.course, 1, 6)) options_.course = *v;
    if (keys_->count() != 0) Keys(raw_.keys);
    // count() tells an option given with an empty value from one left out: the first is refused as
    // a number, the second keeps the default.
    if (maxTicks_->count() != 0) {
      if (auto v = Number("--max-ticks T", raw_.maxTicks, 0, kMaxTicksLimit)) options_.maxTicks = *v;
    }
    // The words 0 a.png 70 b.png become two shots, at ticks 0 and 70. A bad tick skips the file
    // check of its pair.
    for (std::size_t i = 0; i + 1 < raw_.pngAt.size(); i += 2) {
      auto tick = Number("--png-at TICK", raw_.pngAt[i], 0, kMaxTicksLimit);
      if (tick && File("--png-at", raw_.pngAt[i + 1])) options_.frameShots.push_back({*tick, raw_.pngAt[i + 1]});
    }
    if (goal_->count() != 0 && File("--png-goal", raw_.goalFile)) options_.goalFile = raw_.goalFile;
    if (hscore_->count() != 0 && File("--png-hscore", raw_.hscoreFile)) options_.hscoreFile = raw_.hscoreFile;
  }

  std::optional<int> Number(const std::string& what, const std::string& text, int lo, int hi) {
    auto value = ParseNumber(text, lo, hi);
    if (!value) {
      Fail(what + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
           ", not '" + text + "'");
    }
    return value;
  }

  bool File(const std::string& option, const std::string& file) {
    if (file.empty()) Fail(option + " FILE must not be empty");
    return !file.empty();
  }

  // Stores the script only when every character is valid, which KeysAt relies on.
  void Keys(const std::string& script) {
    for (std::size_t i = 0; i < script.size(); ++i) {
      if (!KeysForChar(script[i])) {
        // Positions count bytes from 1: in "r.é" the third is refused and shown as \xc3.
        return Fail("--keys: character " + std::to_string(i + 1) + " '" + script.substr(i, 1) +
                    "' is not one of . r R l L s");
      }
    }
    options_.keys = script;
  }

  void CheckWhole() {
    for (const FrameShot& shot : options_.frameShots) {
      // Compared only now because --max-ticks may follow --png-at. With a limit of 50, tick 50 is
      // accepted and 51 refused.
      if (shot.tick > options_.maxTicks) {
        return Fail("--png-at " + std::to_string(shot.tick) + ": the run stops at --max-ticks " +
                    std::to_string(options_.maxTicks));
      }
    }
    std::set<std::string> files;
    for (const std::string& file : options_.OutputFiles()) {
      // Compares spellings only, so b.png and ./b.png both pass here; PngOutputs::Check finds that
      // they are one file.
      if (!files.insert(file).second) return Fail("file '" + file + "' is asked for twice");
    }
  }

  void Fail(const std::string& message) {
    // The first message wins, as Convert carries on after a bad value.
    if (error_.empty()) error_ = message;
  }

  RawArgs raw_;  // before app_, which writes into it
  CLI::App app_;
  CLI::Option* course_ = nullptr;
  CLI::Option* keys_ = nullptr;
  CLI::Option* maxTicks_ = nullptr;
  CLI::Option* goal_ = nullptr;
  CLI::Option* hscore_ = nullptr;
  SimOptions options_;
  std::string error_;
};

}  // namespace

std::optional<HeldKeys> KeysForChar(char c) {
  switch (c) {
    case '.': return HeldKeys{};
    case 'r': return HeldKeys{.right = true};
    case 'R': return HeldKeys{.right = true, .shift = true};
    case 'l': return HeldKeys{.left = true};
    case 'L': return HeldKeys{.left = true, .shift = true};
    case 's': return HeldKeys{.shift = true};
    default: return std::nullopt;
  }
}

HeldKeys SimOptions::KeysAt(long tick) const {
  if (tick < 1 || tick > static_cast<long>(keys.size())) return {};
  // With the script "rL", tick 1 gives r, tick 2 gives L and tick 3 nothing. The dereference needs
  // keys to hold valid characters only.
  return *KeysForChar(keys[tick - 1]);
}

std::vector<std::string> SimOptions::OutputFiles() const {
  std::vector<std::string> files;
  for (const FrameShot& shot : frameShots) files.push_back(shot.file);
  if (!goalFile.empty()) files.push_back(goalFile);
  if (!hscoreFile.empty()) files.push_back(hscoreFile);
  return files;
}

ParsedArgs ParseSimArgs(const std::vector<std::string>& args) { return Parser().Run(args); }

}  // namespace slalom::sim
