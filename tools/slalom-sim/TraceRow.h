// One race tick of the state as a CSV row: the simulator's output line, and
// what tests compare when two runs must have taken the same course.
#pragma once

#include <string>

#include "state/GameState.h"

namespace slalom::sim {

// The CSV header, without the line end.
extern const char* const kCsvHeader;

// The 16 fields of the header, without the line end. Every float field is
// printed from its 32-bit value with 9 significant digits, enough to tell
// any two floats apart.
std::string TraceRow(const GameState& s);

}  // namespace slalom::sim
