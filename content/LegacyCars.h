#pragma once
// The legacy flow's cars: physics cars that race, display cars for its
// garage, and the upgrade entries of each.
#include <vector>

#include "legacy/CarUpgradeClass.h"
#include "platform/engine/world.h"

class RenderCarScript;

namespace content {

constexpr int kLegacyCarCount = 5;

namespace legacy_car {
constexpr float kAITopSpeedKmh = 105.0f;  // the template's own stats; upgrades replace the player's
constexpr float kAIAcceleration = 5.0f;
constexpr int kSparks = 4;
}  // namespace legacy_car

// Race car `index` (0-based): a physics car with its car manager, three bodies (one per body level) and tyres.
engine::Template legacyCarTemplate(int index);
std::vector<engine::Template> legacyCarTemplates();

// Display car `index` for the garage, with no physics, under `parent`.
RenderCarScript& buildLegacyDisplayCar(engine::World& world, int index, engine::Object& parent);

// The cars' names, base stats and upgrade steps, as the garage scene holds them.
std::vector<CarUpgradeClass::Car> legacyUpgradeEntries();

}  // namespace content
