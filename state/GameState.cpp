#include "state/GameState.h"

#include <cmath>

namespace slalom {

void SetPhysicsConstants(GameState& s) {
  s.gravity = 3.5f;
  s.dragCoef = 0.0002f;
  // Deliberate: the tables are built from 3.14159, not from pi, so the
  // entries that would be exactly zero are not (cosTable[18] ~ 1.27e-6).
  s.piValue = 3.14159f;
}

void FillTrigTables(GameState& s) {
  for (int k = 0; k < kHeadings; ++k) {
    // The angle is formed in single precision, the sine and cosine in double.
    const float step = s.piValue / 36.0f;
    const float angle = step * static_cast<float>(k);
    s.sinTable[k] = static_cast<float>(std::sin(static_cast<double>(angle)));
    s.cosTable[k] = static_cast<float>(std::cos(static_cast<double>(angle)));
  }
}

void ResetRecords(GameState& s) {
  for (int c = 0; c < kCourses; ++c) {
    s.bestTime[c] = 999;
    s.hiScore[c] = 999;
  }
}

}  // namespace slalom
