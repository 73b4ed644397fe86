// One race tick of the state as a CSV row: the simulator's output line, and
// what tests compare when two runs must have taken the same course.
#pragma once

#include <cstddef>
#include <string>

#include "state/GameState.h"

namespace slalom::sim {

// The CSV header, without the line end.
extern const char* const kCsvHeader;

// Room for any row and its line end: 16 fields of at most 15 characters,
// with their commas.
inline constexpr std::size_t kTraceRowRoom = 256;

// The 16 fields of the header, without the line end. Every float field is
// printed from its 32-bit value with 9 significant digits, enough to tell
// any two floats apart, exactly as printf's %.9g prints it.
std::string TraceRow(const GameState& s);

// The same row written into `out`, which has room for kTraceRowRoom bytes,
// followed by '\n'; returns the bytes written. No allocation and no stdio
// formatting: the simulator prints one for every race tick.
std::size_t WriteTraceLine(const GameState& s, char* out);

}  // namespace slalom::sim
