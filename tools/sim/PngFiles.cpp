#include "tools/sim/PngFiles.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "display/Palette.h"

namespace slalom::sim {

namespace {

std::string SystemError(const std::string& what, const std::string& path) {
  return what + " '" + path + "': " + std::strerror(errno);
}

// Files get the usual permissions of a new file, not mkstemp's 0600.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The image as a 4-bit indexed PNG with the game's 16 colours.
bool EncodePng(std::FILE* out, const Surface& image) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, image.Width(), image.Height(), 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::array<png_color, 16> palette{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    palette[i] = {static_cast<png_byte>(kPaletteRgb[i] >> 16),
                  static_cast<png_byte>(kPaletteRgb[i] >> 8), static_cast<png_byte>(kPaletteRgb[i])};
  }
  png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  png_write_info(png, info);
  png_set_packing(png);  // one palette index per byte in, two per byte out
  for (int y = 0; y < image.Height(); ++y) {
    png_write_row(png, const_cast<png_bytep>(image.Row(y)));
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool Reserve(const std::string& target, std::vector<PendingPng>& files, std::string& error) {
  struct stat st {};
  if (stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    error = "cannot write '" + target + "': it is a directory";
    return false;
  }
  std::string temp = target + ".tmpXXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    error = SystemError("cannot write", target);
    return false;
  }
  files.emplace_back(target, temp, fd);
  if (fchmod(fd, NewFileMode()) != 0) {
    error = SystemError("cannot write", target);
    return false;
  }
  return true;
}

}  // namespace

PendingPng::PendingPng(PendingPng&& other) noexcept
    : target_(std::move(other.target_)),
      temp_(std::move(other.temp_)),
      fd_(std::exchange(other.fd_, -1)),
      committed_(std::exchange(other.committed_, true)) {}

PendingPng::~PendingPng() {
  if (fd_ >= 0) close(fd_);
  if (!committed_) unlink(temp_.c_str());
}

bool PendingPng::Write(const Surface& image, std::string& error) {
  std::FILE* out = fdopen(fd_, "wb");
  if (out == nullptr) {
    error = SystemError("cannot write", target_);
    return false;
  }
  fd_ = -1;  // the stream owns it now
  const bool encoded = EncodePng(out, image);
  const bool flushed = std::fflush(out) == 0 && fsync(fileno(out)) == 0;
  const bool closed = std::fclose(out) == 0;
  if (!encoded || !flushed || !closed) {
    error = SystemError("cannot write", target_);
    return false;
  }
  return true;
}

bool PendingPng::Commit(std::string& error) {
  if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
    error = SystemError("cannot write", target_);
    return false;
  }
  committed_ = true;
  return true;
}

bool PngFiles::Reserve(const std::vector<std::string>& targets, std::string& error) {
  files_.reserve(targets.size());
  for (const std::string& target : targets) {
    if (!sim::Reserve(target, files_, error)) {
      files_.clear();
      return false;
    }
  }
  return true;
}

bool PngFiles::WriteAll(const std::vector<const Surface*>& images, std::string& error) {
  for (std::size_t i = 0; i < files_.size(); ++i) {
    if (!files_[i].Write(*images[i], error)) {
      files_.clear();
      return false;
    }
  }
  for (PendingPng& file : files_) {
    if (!file.Commit(error)) {
      files_.clear();
      return false;
    }
  }
  files_.clear();
  return true;
}

}  // namespace slalom::sim
