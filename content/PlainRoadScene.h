#pragma once
// A drive along a level's road with nothing but the road and the sky: no
// scenery, cars, particles or interface. Its frame time is the floor the race
// scene's frame time is measured against.
#include "platform/engine/world.h"

namespace content {

constexpr int kPlainRoadScene = 3;

// Builds the scene in the current world for the level with the saved index, at the saved graphics quality.
void buildPlainRoadScene(engine::World& world);

}  // namespace content
