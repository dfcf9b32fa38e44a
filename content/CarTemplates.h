#pragma once
// The player's car and the AI car: a root that rides its lane and a body
// below it that the physics moves. Tuning values of the race live here.
#include "platform/engine/world.h"

namespace content {

namespace car_tuning {
constexpr float bodyMass = 9000.0f;  // kg: the crash impulses throw it a few metres, tumbling
constexpr float bodyDrag = 0.05f;
constexpr float bodyAngularDrag = 0.3f;
constexpr float maxBoostTime = 4.0f;  // seconds of a boost and of a shield
constexpr float aiMaxSpeedKmH = 185.0f;  // the player's car tops out at 160
constexpr float aiSenseDistance = 80.0f;  // metres an opponent looks ahead for obstacles
}  // namespace car_tuning

engine::Template playerCarTemplate();
engine::Template aiCarTemplate();

constexpr const char* kPlayerCarResource = "Cars/PlayerCar";
constexpr const char* kAICarResource = "Cars/AICar";
// Makes both templates loadable by their resource paths.
void registerCarResources(engine::World& world);

}  // namespace content
