#pragma once
// The player's car and the AI car as loadable templates, and the car part
// resources their dressing loads.
#include "platform/engine/world.h"

namespace content {

engine::Template playerCarTemplate();
engine::Template aiCarTemplate();

constexpr const char* kPlayerCarResource = "Cars/PlayerCar";
constexpr const char* kAICarResource = "Cars/AICar";
// Makes both templates and every body and tire loadable by their resource
// paths.
void registerCarResources(engine::World& world);

}  // namespace content
