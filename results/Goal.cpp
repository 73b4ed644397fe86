// PLACEHOLDER until the goal sequence lands: the run just ends.
#include "results/Goal.h"

namespace slalom {

void ShowGoal(Game& game) {
  game.toolkit.SetEnabled(MenuItem::Start, true);
  game.toolkit.SetEnabled(MenuItem::HScore, true);
  game.toolkit.SetEnabled(MenuItem::SetC, true);
}

}  // namespace slalom
