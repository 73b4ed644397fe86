#include "tools/slalom-sim/PngFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/png/PalettePng.h"
#include "tools/slalom-sim/Interrupts.h"
#include "tools/slalom-sim/Printable.h"

namespace slalom::sim {

namespace {

std::string CannotWrite(const std::string& path, const char* why) {
  return "cannot write '" + Printable(path) + "': " + why;
}

std::string CannotWrite(const std::string& path) {
  return CannotWrite(path, errno != 0 ? std::strerror(errno) : "the write failed");
}

// A short hidden name in the target's directory, so that a target whose own
// name is as long as the system allows still gets a temporary file.
std::string TempPattern(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  if (slash == std::string::npos) return ".slalom-sim-XXXXXX";
  return target.substr(0, slash + 1) + ".slalom-sim-XXXXXX";
}

// Files get the usual permissions of a new file, not mkstemp's 0600.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// A temporary file next to `target`, open for writing; its name in `temp`.
std::FILE* CreateTemp(const std::string& target, std::string& temp) {
  temp = TempPattern(target);
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    temp.clear();
    return nullptr;
  }
  std::FILE* out = fchmod(fd, NewFileMode()) == 0 ? fdopen(fd, "wb") : nullptr;
  if (out == nullptr) close(fd);
  return out;
}

// Why `target` cannot be replaced by a new file, or empty. What exists there
// and is not a regular file is left alone (a rename would replace even a
// device node); a name too long or a file used as a directory fails stat.
std::string TargetProblem(const std::string& target) {
  struct stat st {};
  errno = 0;
  if (stat(target.c_str(), &st) != 0) return errno == ENOENT ? "" : CannotWrite(target);
  if (S_ISDIR(st.st_mode)) return CannotWrite(target, "it is a directory");
  if (!S_ISREG(st.st_mode)) return CannotWrite(target, "it is not a regular file");
  return "";
}

bool CheckTarget(const std::string& target, std::string& error) {
  error = TargetProblem(target);
  if (!error.empty()) return false;
  std::string probe;
  std::FILE* out = CreateTemp(target, probe);
  if (out == nullptr) {
    error = CannotWrite(target);
    if (!probe.empty()) unlink(probe.c_str());
    return false;
  }
  std::fclose(out);
  unlink(probe.c_str());
  return true;
}

}  // namespace

PngOutputs::PngOutputs(const SimOptions& options) {
  for (const FrameShot& shot : options.frameShots) {
    byTick_.emplace(shot.tick, outputs_.size());
    outputs_.push_back({"--png-at " + std::to_string(shot.tick), shot.file, "", false});
  }
  if (!options.goalFile.empty()) {
    goal_ = outputs_.size();
    outputs_.push_back({"--png-goal", options.goalFile, "", false});
  }
  if (!options.hscoreFile.empty()) {
    highScores_ = outputs_.size();
    outputs_.push_back({"--png-hscore", options.hscoreFile, "", false});
  }
}

PngOutputs::~PngOutputs() { Discard(); }

bool PngOutputs::Check(std::string& error) const {
  for (const Output& output : outputs_) {
    if (!CheckTarget(output.target, error)) return false;
  }
  return true;
}

void PngOutputs::Frame(int tick, const Surface& window) {
  const auto [first, last] = byTick_.equal_range(tick);
  for (auto it = first; it != last; ++it) Write(outputs_[it->second], window);
}

void PngOutputs::Goal(const Surface& window) {
  if (goal_) Write(outputs_[*goal_], window);
}

void PngOutputs::HighScores(const Surface& window) {
  if (highScores_) Write(outputs_[*highScores_], window);
}

bool PngOutputs::StopRun() const { return !writeError_.empty() || InterruptSignal() != 0; }

void PngOutputs::Write(Output& output, const Surface& image) {
  if (StopRun()) return;
  errno = 0;
  std::FILE* out = CreateTemp(output.target, output.temp);
  bool ok = out != nullptr && png::EncodePalettePng(out, image);
  ok = out != nullptr && std::fflush(out) == 0 && fsync(fileno(out)) == 0 && ok;
  ok = (out == nullptr || std::fclose(out) == 0) && ok;
  if (!ok) {
    writeError_ = CannotWrite(output.target);
    return;
  }
  output.written = true;
}

std::optional<std::string> PngOutputs::FirstMissing() const {
  for (const Output& output : outputs_) {
    if (!output.written) return output.option;
  }
  return std::nullopt;
}

bool PngOutputs::Commit(std::string& error) {
  for (Output& output : outputs_) {
    if (std::rename(output.temp.c_str(), output.target.c_str()) != 0) {
      error = CannotWrite(output.target);
      return false;
    }
    output.temp.clear();
  }
  return true;
}

void PngOutputs::Discard() {
  for (Output& output : outputs_) {
    if (!output.temp.empty()) unlink(output.temp.c_str());
    output.temp.clear();
  }
}

}  // namespace slalom::sim
