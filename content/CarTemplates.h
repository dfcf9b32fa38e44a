#pragma once
// The player's car and the AI car as loadable templates, and the car part
// resources their dressing loads.
#include "platform/engine/world.h"
#include "race/RacePartners.h"

namespace content {

// Cars built from these talk to the scene's partners handed in here.
engine::Template playerCarTemplate(const RacePartners& partners = {});
engine::Template aiCarTemplate(const RacePartners& partners = {});

constexpr const char* kPlayerCarResource = "Cars/PlayerCar";
constexpr const char* kAICarResource = "Cars/AICar";
// Makes both templates and every body and tire loadable by their resource
// paths.
void registerCarResources(engine::World& world);

}  // namespace content
