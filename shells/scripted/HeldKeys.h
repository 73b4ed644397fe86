// The steering keys a script holds down during a tick.
#pragma once

namespace slalom {

struct HeldKeys {
  bool left = false;
  bool right = false;
  bool shift = false;
  bool operator==(const HeldKeys&) const = default;
};

}  // namespace slalom
