// One tick of the rider's motion: turn, accelerate, move.
#pragma once

#include "state/GameState.h"

namespace slalom {

// Reads the key state, constants, tables and run state; writes heading,
// sideHeading, turnStep, glideTicks, accX, accY, velX, velY, posX, posY
// and speed.
void PhysicsStep(GameState& s);

}  // namespace slalom
