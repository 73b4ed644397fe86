/*
 * Writes images as PNG files by way of temporary files beside their targets. WritePngs creates and
 * fills a temporary for each target before it renames the first, so a failure in encoding or
 * writing leaves the targets as they were. CheckWritable runs only the creation step, as a probe.
 * TempFile owns the stream and the file on disk; its calls must come in the order Create, Write,
 * Rename.
 */
#include "tools/sim/PngFiles.h"

#include <png.h>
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

#include "display/Palette.h"

namespace slalom::sim {

namespace {

std::string CannotWrite(const std::string& path) {
  return "cannot write '" + path + "': " + std::strerror(errno);
}

// Files get the usual permissions of a new file, not mkstemp's 0600.
mode_t NewFileMode() {
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives mode
  // 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The image as a 4-bit indexed PNG with the game's 16 colours.
bool EncodePng(std::FILE* out, const Surface& image) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // An error in the libpng calls below jumps back here and ends in the same cleanup as a missing
  // info struct.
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

// A temporary file next to its target, removed unless it was renamed onto
// the target.
class TempFile {
 public:
  // mkstemp fills in the six X's. Staying in the target's directory keeps the later rename within
  // one file system.
  explicit TempFile(std::string target) : target_(std::move(target)), temp_(target_ + ".tmpXXXXXX") {}
  // A copy would close the same stream and unlink the same file a second time.
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (out_ != nullptr) std::fclose(out_);
    // Until mkstemp succeeds, temp_ is only a template and names no file of ours.
    if (created_ && !renamed_) unlink(temp_.c_str());
  }

  bool Create(std::string& error) {
    struct stat st {};
    // A temporary beside a directory could be created without trouble, and only the rename would
    // fail, after all the work.
    if (stat(target_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      error = "cannot write '" + target_ + "': it is a directory";
      return false;
    }
    const int fd = mkstemp(temp_.data());
    if (fd < 0) return Fail(error);
    // Set before fdopen, so that a failure from here on still removes the file.
    created_ = true;
    out_ = fdopen(fd, "wb");
    if (out_ == nullptr) {
      // The stream owns the descriptor only once fdopen has succeeded.
      close(fd);
      return Fail(error);
    }
    return fchmod(fd, NewFileMode()) == 0 || Fail(error);
  }

  bool Write(const Surface& image, std::string& error) {
    const bool encoded = EncodePng(out_, image);
    // The data is pushed out to disk before the rename, so the target's name does not move to a
    // file still being written.
    const bool flushed = std::fflush(out_) == 0 && fsync(fileno(out_)) == 0;
    // Runs even after a failed encode. Clearing out_ keeps the destructor from closing the stream
    // again, as fclose ends it even on failure.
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

  // Must stay declared before temp_, whose initialiser reads it.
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
    // Held by pointer because TempFile can be neither copied nor moved when the vector grows. An
    // early return destroys them all, which removes the temporaries.
    temps.push_back(std::make_unique<TempFile>(target.file));
    if (!temps.back()->Create(error) || !temps.back()->Write(*target.image, error)) return false;
  }
  for (auto& temp : temps) {
    if (!temp->Rename(error)) return false;
  }
  return true;
}

}  // namespace slalom::sim
