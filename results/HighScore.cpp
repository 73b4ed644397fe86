// PLACEHOLDER until the high-score screen lands.
#include "results/HighScore.h"

namespace slalom {

void ShowHighScore(Game& game) { game.display.window.FillBox(0, 0, 639, 399, kBrightWhite); }

}  // namespace slalom
