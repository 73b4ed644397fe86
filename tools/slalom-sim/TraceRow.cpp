#include "tools/slalom-sim/TraceRow.h"

#include <charconv>

namespace slalom::sim {

namespace {

// Appends to a buffer known to be large enough for a whole row.
class RowWriter {
 public:
  explicit RowWriter(char* out) : start_(out), at_(out) {}

  RowWriter& Int(int value) {
    at_ = std::to_chars(at_, start_ + kTraceRowRoom, value).ptr;
    return Comma();
  }
  // %.9g of the float's value.
  RowWriter& Float(float value) {
    at_ = std::to_chars(at_, start_ + kTraceRowRoom, static_cast<double>(value),
                        std::chars_format::general, 9)
              .ptr;
    return Comma();
  }
  // Ends the row in place of the last field's comma.
  std::size_t End(char last) {
    at_[-1] = last;
    return static_cast<std::size_t>(at_ - start_);
  }

 private:
  RowWriter& Comma() {
    *at_++ = ',';
    return *this;
  }

  char* start_;
  char* at_;
};

}  // namespace

const char* const kCsvHeader =
    "tick,steerDir,shiftHeld,heading,turnStep,sideHeading,glideTicks,accX,accY,velX,velY,"
    "posX,posY,speed,nextGate,missCount";

std::size_t WriteTraceLine(const GameState& s, char* out) {
  return RowWriter(out)
      .Int(s.raceTime)
      .Int(s.steerDir)
      .Int(s.shiftHeld)
      .Int(s.heading)
      .Int(s.turnStep)
      .Int(s.sideHeading)
      .Int(s.glideTicks)
      .Float(s.accX)
      .Float(s.accY)
      .Float(s.velX)
      .Float(s.velY)
      .Int(s.posX)
      .Int(s.posY)
      .Float(s.speed)
      .Int(s.nextGate)
      .Int(s.missCount)
      .End('\n');
}

std::string TraceRow(const GameState& s) {
  char line[kTraceRowRoom];
  return std::string(line, WriteTraceLine(s, line) - 1);
}

}  // namespace slalom::sim
