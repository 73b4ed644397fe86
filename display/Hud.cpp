// PLACEHOLDER until the heads-up text lands.
#include "display/Hud.h"

namespace slalom {

void DrawHud(const GameState&, Display&) {}

}  // namespace slalom
