#include "tools/slalom-sim/PngFiles.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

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

std::string DirectoryOf(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return target.substr(0, slash);
}

std::string NameOf(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  return slash == std::string::npos ? target : target.substr(slash + 1);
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

// A named temporary file next to `target`; its name in `temp`, or -1.
int CreateNamedTemp(const std::string& target, std::string& temp) {
  temp = TempPattern(target);
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    temp.clear();
    return -1;
  }
  if (fchmod(fd, NewFileMode()) != 0) {
    close(fd);
    unlink(temp.c_str());
    temp.clear();
    return -1;
  }
  return fd;
}

// A file with no name in `directory`, or -1 with errno set.
int CreateUnnamed(const std::string& directory) {
  return open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

// The file system has no unnamed files there.
bool NoUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

// Gives the unnamed file `fd` a hidden name from TempPattern(target).
bool LinkUnnamed(int fd, const std::string& target, std::string& temp) {
  const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = TempPattern(target);
    unsigned char bytes[6];
    if (getrandom(bytes, sizeof(bytes), 0) != static_cast<ssize_t>(sizeof(bytes))) break;
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (std::size_t i = 0; i < sizeof(bytes); ++i) temp[temp.size() - 6 + i] = kLetters[bytes[i] % 62];
    if (linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno == EEXIST) continue;
    // Without /proc, a file descriptor names the file itself (this needs
    // the right to look files up by descriptor).
    if (errno == ENOENT && linkat(fd, "", AT_FDCWD, temp.c_str(), AT_EMPTY_PATH) == 0) return true;
    break;
  }
  temp.clear();
  return false;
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

// What a name stands for: the file it names (device and inode) when there
// is one, else its directory after resolving, and its own name.
std::string Identity(const std::string& target) {
  struct stat st {};
  if (stat(target.c_str(), &st) == 0) {
    return "file " + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
  }
  std::unique_ptr<char, decltype(&std::free)> directory(realpath(DirectoryOf(target).c_str(), nullptr),
                                                        &std::free);
  if (!directory) return "name " + target;
  return "name " + std::string(directory.get()) + "/" + NameOf(target);
}

}  // namespace

PngOutputs::PngOutputs(const SimOptions& options) {
  auto add = [this](std::string option, const std::string& file) {
    Output output;
    output.option = std::move(option);
    output.target = file;
    output.directory = DirectoryOf(file);
    outputs_.push_back(std::move(output));
  };
  for (const FrameShot& shot : options.frameShots) {
    byTick_.emplace(shot.tick, outputs_.size());
    add("--png-at " + std::to_string(shot.tick), shot.file);
  }
  if (!options.goalFile.empty()) {
    goal_ = outputs_.size();
    add("--png-goal", options.goalFile);
  }
  if (!options.hscoreFile.empty()) {
    highScores_ = outputs_.size();
    add("--png-hscore", options.hscoreFile);
  }
}

PngOutputs::~PngOutputs() { Discard(); }

bool PngOutputs::Check(std::string& error) {
  for (Output& output : outputs_) {
    error = TargetProblem(output.target);
    if (!error.empty()) return false;
    struct stat st {};
    if (lstat(output.target.c_str(), &st) == 0) output.atCheck = {true, S_ISLNK(st.st_mode), st.st_dev, st.st_ino};
    // A trial file where the image will go, named for a moment only if
    // unnamed files are to be named at the end.
    errno = 0;
    int fd = CreateUnnamed(output.directory);
    std::string probe;
    if (fd >= 0) {
      output.unnamedFiles = LinkUnnamed(fd, output.target, probe);
    } else if (NoUnnamedFiles(errno)) {
      output.unnamedFiles = false;
    } else {
      error = CannotWrite(output.target);
      return false;
    }
    if (!output.unnamedFiles) {
      if (fd >= 0) close(fd);
      errno = 0;
      fd = CreateNamedTemp(output.target, probe);
      if (fd < 0) {
        error = CannotWrite(output.target);
        return false;
      }
    }
    close(fd);
    if (!probe.empty()) unlink(probe.c_str());
  }
  std::map<std::string, std::size_t> seen;
  for (std::size_t i = 0; i < outputs_.size(); ++i) {
    const auto [it, fresh] = seen.emplace(Identity(outputs_[i].target), i);
    if (!fresh) {
      error = std::string("'") + Printable(outputs_[it->second].target) + "' and '" +
              Printable(outputs_[i].target) + "' are the same file";
      return false;
    }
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
  int fd = -1;
  if (output.unnamedFiles) {
    fd = CreateUnnamed(output.directory);
    // Too many images open at once: the rest get named temporary files.
    if (fd < 0 && errno == EMFILE) output.unnamedFiles = false;
  }
  if (!output.unnamedFiles) fd = CreateNamedTemp(output.target, output.temp);
  const int writeFd = fd >= 0 && output.unnamedFiles ? dup(fd) : fd;
  std::FILE* out = writeFd >= 0 ? fdopen(writeFd, "wb") : nullptr;
  if (out == nullptr && writeFd >= 0) close(writeFd);
  bool ok = out != nullptr && png::EncodePalettePng(out, image);
  ok = out != nullptr && std::fflush(out) == 0 && fsync(fileno(out)) == 0 && ok;
  ok = (out == nullptr || std::fclose(out) == 0) && ok;
  if (output.unnamedFiles) {
    output.fd = fd;  // kept open: the image lives as long as it does
  }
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

bool PngOutputs::Name(Output& output) {
  if (output.fd < 0) return true;  // written to a named file from the start
  errno = 0;
  const bool named = LinkUnnamed(output.fd, output.target, output.temp);
  close(output.fd);
  output.fd = -1;
  return named;
}

PngOutputs::Moved PngOutputs::Commit(std::string& error) {
  // Something may have been put in a target's place during the run.
  for (const Output& output : outputs_) {
    error = TargetProblem(output.target);
    struct stat st {};
    if (error.empty() && lstat(output.target.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
        !(output.atCheck.link && output.atCheck.device == st.st_dev && output.atCheck.inode == st.st_ino)) {
      error = CannotWrite(output.target, "it became a link during the run");
    }
    if (!error.empty()) return Moved::kTargetChanged;
  }
  for (Output& output : outputs_) {
    if (!Name(output)) {
      error = CannotWrite(output.target);
      return Moved::kFailed;
    }
  }
  for (Output& output : outputs_) {
    if (std::rename(output.temp.c_str(), output.target.c_str()) != 0) {
      error = CannotWrite(output.target);
      return Moved::kFailed;
    }
    output.temp.clear();
  }
  return Moved::kAll;
}

void PngOutputs::Discard() {
  for (Output& output : outputs_) {
    if (output.fd >= 0) close(output.fd);
    output.fd = -1;
    if (!output.temp.empty()) unlink(output.temp.c_str());
    output.temp.clear();
  }
}

}  // namespace slalom::sim
