#pragma once
// Builds a level template from level data: the road with its colliders, one
// lane spline per car, checkpoints on the player's lane, obstacles and their
// list, and the finish line.
#include <string>

#include "content/LevelFile.h"
#include "platform/engine/world.h"
#include "platform/splines.h"

namespace content {

engine::Template levelTemplate(LevelData level);

// The road's centre line and the strip the cars drive on (layer "Road"), under root.
TrackSpline& buildRoadStrip(engine::World& world, engine::Object& root, const LevelData& level);

// Road and lane geometry shared by the builder and tests.
constexpr float kLaneSampleStep = 4.0f;  // metres between lane control points
constexpr float kRoadSection = 4.0f;     // metres between road mesh sections
constexpr float kGroundSection = 8.0f;   // metres between sections of the ground trigger

}  // namespace content
