// Window images written as PNG files, all or none: each file is reserved as
// a temporary file next to its target before the run, so a path that cannot
// be written is known at once, and renamed onto the target only when every
// image has been written.
#pragma once

#include <string>
#include <vector>

#include "display/Surface.h"

namespace slalom::sim {

class PendingPng {
 public:
  PendingPng(std::string target, std::string temp, int fd)
      : target_(std::move(target)), temp_(std::move(temp)), fd_(fd) {}
  PendingPng(PendingPng&& other) noexcept;
  PendingPng(const PendingPng&) = delete;
  PendingPng& operator=(const PendingPng&) = delete;
  PendingPng& operator=(PendingPng&&) = delete;
  // A file never committed leaves nothing behind.
  ~PendingPng();

  const std::string& Target() const { return target_; }
  // Writes the image into the temporary file; false with `error` set on failure.
  bool Write(const Surface& image, std::string& error);
  // Moves the written temporary file onto the target.
  bool Commit(std::string& error);

 private:
  std::string target_;
  std::string temp_;
  int fd_ = -1;
  bool committed_ = false;
};

class PngFiles {
 public:
  // Reserves every target; false with `error` set when one cannot be written.
  bool Reserve(const std::vector<std::string>& targets, std::string& error);
  // Writes image i to target i, then renames them all; on any failure no
  // temporary file is left and no target has been touched by the writing.
  bool WriteAll(const std::vector<const Surface*>& images, std::string& error);

 private:
  std::vector<PendingPng> files_;
};

}  // namespace slalom::sim
