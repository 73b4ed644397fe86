#include "simulation/GateJudge.h"

namespace slalom {

void JudgeGates(GameState& s) {
  // Deliberate: at most two gates a tick, as the original judges them. The
  // start and goal pairs are judged in one call; a third gate passed in the
  // same tick waits for the next one.
  for (int pass = 0; pass < 2; ++pass) {
    if (s.nextGate >= s.gateCount) return;
    const int g = s.nextGate;
    const int gx = s.gateX[g][s.courseNo];
    const int gy = s.gateY[g][s.courseNo];
    if (!(s.posY > gy)) return;
    // Blue (even) gates are passed on the flag's left, red (odd) on its
    // right; a rider exactly at the flag passes either kind.
    const float side = static_cast<float>((g % 2) * 2 - 1);
    if (static_cast<double>(s.posX - gx) * side < 0) ++s.missCount;
    ++s.nextGate;
  }
}

}  // namespace slalom
