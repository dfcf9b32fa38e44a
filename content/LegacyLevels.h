#pragma once
// The legacy flow's levels, "Levels/Level 1", "Levels/Level 2", ..., built
// from the shipped level files: the road, the player's lane as the race
// spline, two start places, checkpoints, pairs of crates that wake up when a
// car comes near, and the finish line.
#include "content/LevelFile.h"
#include "platform/engine/world.h"

namespace content {

engine::Template legacyLevelTemplate(LevelData level, int number);

// Registers one legacy level per shipped level file, numbered from 1 in play order.
void registerLegacyLevels(engine::World& world);

namespace legacy_level {
constexpr float kStartAhead = 6.0f;       // metres from the road's start to the start places
constexpr float kActivatorAhead = 30.0f;  // metres before a crate stack where it wakes up
constexpr float kCrateSize = 1.2f;
constexpr float kCrateMass = 80.0f;  // light enough for a car to shove aside
constexpr float kLoopFinish = 0.97;  // a loop is raced once round
constexpr float kCarHalfWidth = 1.2f;
}  // namespace legacy_level

}  // namespace content
