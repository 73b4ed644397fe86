#include "simulation/Physics.h"

#include <algorithm>
#include <cmath>

#include "state/Numbers.h"

namespace slalom {

namespace {

// A velocity component beyond 3 x 65536 moves the rider by more than the
// width of the 16-bit world in one tick, so from anywhere in it the position
// leaves the range and sticks at the edge whatever the velocity is. Bounding
// the velocity far beyond that changes no run that stays inside the range,
// and keeps every float finite when a rider glides off for ever (the drag
// grows with the square of the velocity and would reach infinity, then NaN).
constexpr double kVelocityLimit = 1.0e6;

float StoreVelocity(double v) { return StoreFloat(std::clamp(v, -kVelocityLimit, kVelocityLimit)); }

// Turns the board by the keys, refusing a whole step that would enter the
// forbidden headings 25..47; then points sideHeading 90 degrees toward the
// steered side.
void Turn(GameState& s) {
  const int m = s.shiftHeld == 1 ? 3 : 1;
  s.turnStep = static_cast<int16_t>(s.steerDir * m);
  const int sum = s.heading + s.turnStep;
  if (sum > 24 && sum < 48) s.turnStep = 0;  // never shortened to the limit
  s.heading = static_cast<int16_t>((s.heading + s.turnStep + kHeadings) % kHeadings);
  s.sideHeading = static_cast<int16_t>((s.heading + s.steerDir * 18 + kHeadings) % kHeadings);
}

}  // namespace

void PhysicsStep(GameState& s) {
  Turn(s);
  const double a = s.sinTable[s.heading];
  const double b = s.cosTable[s.heading];
  const double t = s.turnStep != 0 ? 1.0 : 0.0;
  const double pull = static_cast<double>(s.gravity) * s.slope * b;
  // Deliberate: the drag is the square of each component, not the component
  // times its size, so it slows motion toward +X and down the slope but
  // speeds up motion toward -X.
  s.accX = StoreFloat(pull * a - static_cast<double>(s.dragCoef) * s.velX * s.velX +
                      t * s.sinTable[s.sideHeading]);
  s.accY = StoreFloat(pull * b - static_cast<double>(s.dragCoef) * s.velY * s.velY +
                      t * s.cosTable[s.sideHeading]);
  if (s.turnStep != 0) {
    s.glideTicks = 0;
    s.velX = StoreVelocity(static_cast<double>(s.velX) + s.accX);
    s.velY = StoreVelocity(static_cast<double>(s.velY) + s.accY);
  } else {
    if (s.glideTicks < 10) ++s.glideTicks;
    // While gliding, the velocity is pulled toward the board's direction at
    // the previous tick's speed, less each tick, none from the tenth on.
    const int w = s.glideTicks;
    const double keep = 10 - w;
    s.velX = StoreVelocity((w * static_cast<double>(s.velX) + keep * s.speed * a) / 10 + s.accX);
    s.velY = StoreVelocity((w * static_cast<double>(s.velY) + keep * s.speed * b) / 10 + s.accY);
  }
  // Deliberate: no fraction of a step is carried over, as in the original, so
  // a velocity of 2.5 or less (in thirds of a unit) never moves the rider.
  s.posX = Saturate16(static_cast<int64_t>(s.posX) + Nearest(s.velX) / 3);
  s.posY = Saturate16(static_cast<int64_t>(s.posY) + Nearest(s.velY) / 3);
  s.speed = StoreFloat(std::sqrt(static_cast<double>(s.velX) * s.velX +
                                 static_cast<double>(s.velY) * s.velY));
}

}  // namespace slalom
