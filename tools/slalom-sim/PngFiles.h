// Window images written as PNG files, all or none. Before the run every
// target is probed with a temporary file next to it, so a path that cannot
// be written is known at once and no file exists during the run; after it,
// each image goes to a temporary file that is renamed onto its target only
// when every image has been written.
#pragma once

#include <string>
#include <vector>

#include "display/Surface.h"

namespace slalom::sim {

struct PngTarget {
  std::string file;
  const Surface* image = nullptr;
};

// True when a file could be created next to every target (and no target is
// a directory); otherwise false with `error` set. Leaves nothing behind.
bool CheckWritable(const std::vector<std::string>& files, std::string& error);

// Writes every image or none: on failure no temporary file is left and no
// target has been touched, except when a rename itself fails part way.
bool WritePngs(const std::vector<PngTarget>& targets, std::string& error);

}  // namespace slalom::sim
