#pragma once
// The player's car and the AI cars as loadable templates, and the car part
// resources their dressing loads.
#include <vector>

#include "platform/engine/world.h"
#include "race/RacePartners.h"

namespace content {

// Cars built from these talk to the scene's partners handed in here.
engine::Template playerCarTemplate(const RacePartners& partners = {});
// The opponents of a race, in the level manager's order: lane i of a level
// takes entry i mod 4, so every level (its player on lane 1 or 2) meets the
// rival, a pacer and the straggler.
std::vector<engine::Template> aiCarTemplates(const RacePartners& partners = {});
engine::Template aiCarTemplate(const RacePartners& partners = {});  // the rival, the first of them

constexpr const char* kPlayerCarResource = "Cars/PlayerCar";
constexpr const char* kAICarResource = "Cars/AICar";
// Makes the templates and every body and tire loadable by their resource
// paths.
void registerCarResources(engine::World& world);

}  // namespace content
