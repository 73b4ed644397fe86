// The window images asked for on the command line, written as PNG files,
// all of them or none. Before the run every target is checked: one that
// exists but is not a regular file (a directory, a FIFO, a device), or whose
// directory cannot take a new file, is refused and left alone. During the
// run each image goes to a temporary file next to its target as soon as it
// is drawn, so no more than one image is held at a time; once the run has
// given every image the temporary files are renamed onto their targets, and
// on any failure or interruption they are removed.
#pragma once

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
  ~PngOutputs() override;  // removes every temporary file not renamed
  PngOutputs(const PngOutputs&) = delete;
  PngOutputs& operator=(const PngOutputs&) = delete;

  // Before the run: false with `error` set when a target cannot be written.
  bool Check(std::string& error) const;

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
  // Renames every temporary file onto its target; false with `error` set.
  bool Commit(std::string& error);
  void Discard();

 private:
  struct Output {
    std::string option;  // as in FirstMissing
    std::string target;
    std::string temp;    // empty until written, and again once renamed
    bool written = false;
  };
  void Write(Output& output, const Surface& image);

  std::vector<Output> outputs_;
  std::multimap<int, std::size_t> byTick_;  // --png-at ticks to outputs_
  std::optional<std::size_t> goal_, highScores_;
  std::string writeError_;
};

}  // namespace slalom::sim
