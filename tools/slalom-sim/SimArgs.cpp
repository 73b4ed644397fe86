#include "tools/slalom-sim/SimArgs.h"

#include <algorithm>
#include <set>

namespace slalom::sim {

namespace {

// A plain decimal number in [lo, hi]: digits only, no sign, no spaces.
std::optional<int> ParseNumber(std::string_view text, int lo, int hi) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  const int value = std::stoi(std::string(text));
  if (value < lo || value > hi) return std::nullopt;
  return value;
}

class Parser {
 public:
  explicit Parser(const std::vector<std::string>& args) : args_(args) {}

  ParsedArgs Run() {
    while (error_.empty() && next_ < args_.size()) Option(args_[next_++]);
    if (error_.empty()) CheckWhole();
    if (!error_.empty()) return {std::nullopt, error_};
    return {options_, ""};
  }

 private:
  void Option(const std::string& name) {
    if (name == "--course") {
      Once(name, courseSeen_);
      if (auto v = Number(name, "N", 1, 6)) options_.course = *v;
    } else if (name == "--keys") {
      Once(name, keysSeen_);
      if (auto v = Value(name, "SCRIPT")) Keys(*v);
    } else if (name == "--max-ticks") {
      Once(name, maxTicksSeen_);
      if (auto v = Number(name, "T", 0, kMaxTicksLimit)) options_.maxTicks = *v;
    } else if (name == "--png-at") {
      auto tick = Number(name, "TICK", 0, kMaxTicksLimit);
      auto file = tick ? File(name) : std::nullopt;
      if (file) options_.frameShots.push_back({*tick, *file});
    } else if (name == "--png-goal") {
      Once(name, goalSeen_);
      if (auto v = File(name)) options_.goalFile = *v;
    } else if (name == "--png-hscore") {
      Once(name, hscoreSeen_);
      if (auto v = File(name)) options_.hscoreFile = *v;
    } else {
      Fail("unknown option '" + name + "'");
    }
  }

  void Once(const std::string& name, bool& seen) {
    if (seen) Fail(name + " given more than once");
    seen = true;
  }

  std::optional<std::string> Value(const std::string& name, const std::string& what) {
    if (!error_.empty()) return std::nullopt;
    if (next_ >= args_.size()) {
      Fail(name + " needs a value " + what);
      return std::nullopt;
    }
    return args_[next_++];
  }

  std::optional<int> Number(const std::string& name, const std::string& what, int lo, int hi) {
    auto text = Value(name, what);
    if (!text) return std::nullopt;
    auto value = ParseNumber(*text, lo, hi);
    if (!value) {
      Fail(name + " " + what + " must be a whole number from " + std::to_string(lo) + " to " +
           std::to_string(hi) + ", not '" + *text + "'");
    }
    return value;
  }

  std::optional<std::string> File(const std::string& name) {
    auto file = Value(name, "FILE");
    if (file && file->empty()) {
      Fail(name + " FILE must not be empty");
      return std::nullopt;
    }
    return file;
  }

  void Keys(const std::string& script) {
    for (std::size_t i = 0; i < script.size(); ++i) {
      if (!KeysForChar(script[i])) {
        Fail("--keys: character " + std::to_string(i + 1) + " '" + script.substr(i, 1) +
             "' is not one of . r R l L s");
        return;
      }
    }
    options_.keys = script;
  }

  void CheckWhole() {
    if (!courseSeen_) return Fail("--course N is required");
    for (const FrameShot& shot : options_.frameShots) {
      if (shot.tick > options_.maxTicks) {
        return Fail("--png-at " + std::to_string(shot.tick) + ": the run stops at --max-ticks " +
                    std::to_string(options_.maxTicks));
      }
    }
    std::set<std::string> files;
    for (const std::string& file : options_.OutputFiles()) {
      if (!files.insert(file).second) return Fail("file '" + file + "' is asked for twice");
    }
  }

  void Fail(const std::string& message) {
    if (error_.empty()) error_ = message;
  }

  const std::vector<std::string>& args_;
  std::size_t next_ = 0;
  SimOptions options_;
  std::string error_;
  bool courseSeen_ = false, keysSeen_ = false, maxTicksSeen_ = false;
  bool goalSeen_ = false, hscoreSeen_ = false;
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
  return *KeysForChar(keys[tick - 1]);
}

std::vector<std::string> SimOptions::OutputFiles() const {
  std::vector<std::string> files;
  for (const FrameShot& shot : frameShots) files.push_back(shot.file);
  if (!goalFile.empty()) files.push_back(goalFile);
  if (!hscoreFile.empty()) files.push_back(hscoreFile);
  return files;
}

ParsedArgs ParseSimArgs(const std::vector<std::string>& args) { return Parser(args).Run(); }

}  // namespace slalom::sim
