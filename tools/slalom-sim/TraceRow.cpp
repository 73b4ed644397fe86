#include "tools/slalom-sim/TraceRow.h"

#include <cstdio>

namespace slalom::sim {

const char* const kCsvHeader =
    "tick,steerDir,shiftHeld,heading,turnStep,sideHeading,glideTicks,accX,accY,velX,velY,"
    "posX,posY,speed,nextGate,missCount";

std::string TraceRow(const GameState& s) {
  char line[256];
  std::snprintf(line, sizeof line, "%d,%d,%d,%d,%d,%d,%d,%.9g,%.9g,%.9g,%.9g,%d,%d,%.9g,%d,%d",
                s.raceTime, s.steerDir, s.shiftHeld, s.heading, s.turnStep, s.sideHeading,
                s.glideTicks, static_cast<double>(s.accX), static_cast<double>(s.accY),
                static_cast<double>(s.velX), static_cast<double>(s.velY), s.posX, s.posY,
                static_cast<double>(s.speed), s.nextGate, s.missCount);
  return line;
}

}  // namespace slalom::sim
