// The window images asked for on the command line, written as PNG files,
// all of them or none.
//
// Before the run every target is checked: one that exists but is not a
// regular file (a directory, a FIFO, a device), whose directory cannot take
// a new file, or that names the same file as another target under another
// spelling (b.png, ./b.png, its absolute path, a link or a hard link to it)
// is refused and left alone.
//
// During the run each image is written as soon as it is drawn, so no more
// than one image is held in memory at a time, into a file with no name yet
// (O_TMPFILE) in its target's directory: a program killed outright leaves
// nothing behind. Where the file system has no such files, a hidden
// temporary file next to the target takes its place.
//
// Once the run has given every image, every target is checked again as
// before the run (one turned into a FIFO, a directory or a link meanwhile is
// refused), then each image gets a hidden name next to its target and all
// are renamed onto their targets. On any failure or interruption before
// that, every image is dropped.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/slalom-sim/SimArgs.h"
#include "tools/slalom-sim/Simulation.h"

namespace slalom::sim {

class PngOutputs : public ImageSink {
 public:
  explicit PngOutputs(const SimOptions& options);
  ~PngOutputs() override;  // drops every image not moved into place
  PngOutputs(const PngOutputs&) = delete;
  PngOutputs& operator=(const PngOutputs&) = delete;

  // Before the run: false with `error` set when a target cannot be written.
  bool Check(std::string& error);

  void Frame(int tick, const Surface& window) override;
  void Goal(const Surface& window) override;
  void HighScores(const Surface& window) override;
  // After a failed write or an interrupt.
  bool StopRun() const override;

  // The first failed write, or empty.
  const std::string& WriteError() const { return writeError_; }
  // The option of the first image the run never drew ("--png-at 70",
  // "--png-goal"), or nothing.
  std::optional<std::string> FirstMissing() const;

  enum class Moved {
    kAll,
    kTargetChanged,  // a target no longer passes the check: none moved
    kFailed,         // a write to the file system failed
  };
  // Moves every image onto its target, `error` set unless all went. To be
  // called with SIGINT and SIGTERM held back.
  Moved Commit(std::string& error);
  void Discard();

 private:
  // What a target was when it was checked: lstat's answer.
  struct Found {
    bool exists = false;
    bool link = false;
    dev_t device = 0;
    ino_t inode = 0;
  };
  struct Output {
    std::string option;  // as in FirstMissing
    std::string target;
    std::string directory;  // the target's, "." for a bare name
    bool unnamedFiles = true;  // O_TMPFILE works and links there
    Found atCheck;
    int fd = -1;          // the written image while it has no name
    std::string temp;     // its hidden name, until renamed onto the target
    bool written = false;
  };
  void Write(Output& output, const Surface& image);
  bool Name(Output& output);

  std::vector<Output> outputs_;
  std::multimap<int, std::size_t> byTick_;  // --png-at ticks to outputs_
  std::optional<std::size_t> goal_, highScores_;
  std::string writeError_;
};

}  // namespace slalom::sim
