// The one record of the game: tables built at start-up, the physics
// constants, the run in progress, the key state and the per-course records.
// It is plain data and can be copied as a whole.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace slalom {

inline constexpr int kCourses = 6;
inline constexpr int kMaxGates = 20;
inline constexpr int kHeadings = 72;

struct GameState {
  // Tables, filled at start-up and never changed afterwards.
  int16_t gateX[kMaxGates][kCourses] = {};  // gate g of course c at [g][c]
  int16_t gateY[kMaxGates][kCourses] = {};
  std::array<int16_t, kCourses> courseGates = {};
  std::array<std::string_view, kCourses> courseData = {};
  std::array<float, kHeadings> sinTable = {};
  std::array<float, kHeadings> cosTable = {};
  std::array<int16_t, kCourses> bestTime = {};
  std::array<int16_t, kCourses> hiScore = {};

  // Constants.
  float gravity = 0;
  float dragCoef = 0;
  float piValue = 0;
  int16_t twipsX = 0;
  int16_t twipsY = 0;

  // Course selection.
  int16_t courseNo = 0;
  int16_t gateCount = 0;
  float slope = 0;

  // The run.
  int16_t posX = 0;
  int16_t posY = 0;
  float velX = 0;
  float velY = 0;
  float accX = 0;
  float accY = 0;
  float speed = 0;
  int16_t heading = 0;
  int16_t sideHeading = 0;
  int16_t turnStep = 0;
  int16_t glideTicks = 0;
  int16_t countdown = 0;
  int16_t tickNow = 0;
  int16_t tickDue = 0;
  int16_t raceTime = 0;
  int16_t missCount = 0;
  int16_t nextGate = 0;
  int16_t score = 0;

  // Key state, written only by the key handlers.
  int16_t steerDir = 0;
  int16_t shiftHeld = 0;
};

// The start-up steps of the window's Load that fill the record.
void SetPhysicsConstants(GameState& s);
void FillTrigTables(GameState& s);
void ResetRecords(GameState& s);

}  // namespace slalom
