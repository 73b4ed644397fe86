#include "tools/slalom-sim/PngFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "tools/png/PalettePng.h"

namespace slalom::sim {

namespace {

std::string CannotWrite(const std::string& path) {
  return "cannot write '" + path + "': " + std::strerror(errno);
}

// Files get the usual permissions of a new file, not mkstemp's 0600.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// A temporary file next to its target, removed unless it was renamed onto
// the target.
class TempFile {
 public:
  explicit TempFile(std::string target) : target_(std::move(target)), temp_(target_ + ".tmpXXXXXX") {}
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (out_ != nullptr) std::fclose(out_);
    if (created_ && !renamed_) unlink(temp_.c_str());
  }

  bool Create(std::string& error) {
    struct stat st {};
    if (stat(target_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      error = "cannot write '" + target_ + "': it is a directory";
      return false;
    }
    const int fd = mkstemp(temp_.data());
    if (fd < 0) return Fail(error);
    created_ = true;
    out_ = fdopen(fd, "wb");
    if (out_ == nullptr) {
      close(fd);
      return Fail(error);
    }
    return fchmod(fd, NewFileMode()) == 0 || Fail(error);
  }

  bool Write(const Surface& image, std::string& error) {
    const bool encoded = png::EncodePalettePng(out_, image);
    const bool flushed = std::fflush(out_) == 0 && fsync(fileno(out_)) == 0;
    const bool closed = std::fclose(std::exchange(out_, nullptr)) == 0;
    return (encoded && flushed && closed) || Fail(error);
  }

  bool Rename(std::string& error) {
    if (std::rename(temp_.c_str(), target_.c_str()) != 0) return Fail(error);
    renamed_ = true;
    return true;
  }

 private:
  bool Fail(std::string& error) const {
    error = CannotWrite(target_);
    return false;
  }

  std::string target_;
  std::string temp_;
  std::FILE* out_ = nullptr;
  bool created_ = false;
  bool renamed_ = false;
};

}  // namespace

bool CheckWritable(const std::vector<std::string>& files, std::string& error) {
  for (const std::string& file : files) {
    TempFile probe(file);
    if (!probe.Create(error)) return false;
  }
  return true;
}

bool WritePngs(const std::vector<PngTarget>& targets, std::string& error) {
  std::vector<std::unique_ptr<TempFile>> temps;
  for (const PngTarget& target : targets) {
    temps.push_back(std::make_unique<TempFile>(target.file));
    if (!temps.back()->Create(error) || !temps.back()->Write(*target.image, error)) return false;
  }
  for (auto& temp : temps) {
    if (!temp->Rename(error)) return false;
  }
  return true;
}

}  // namespace slalom::sim
