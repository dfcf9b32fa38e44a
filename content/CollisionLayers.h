#pragma once
// Which layers meet in the game's scenes, set by every scene that races.
#include "platform/engine/physics.h"

namespace content {

// The ground strip is there for the player's ground sensor alone, and the
// sensor for nothing else; every other layer meets every layer.
engine::LayerCollisionMatrix gameLayerCollisions();

// Makes it the current world's matrix.
void applyGameLayerCollisions();

}  // namespace content
