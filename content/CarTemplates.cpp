#include "content/CarTemplates.h"

#include "content/CarBuilder.h"
#include "content/generated/CarParts.h"

namespace content {

// Both come with empty mounts: their CarSkinObject dresses them at start, the
// player's car from the saved choice, AI cars from the seeded generator.
engine::Template playerCarTemplate(const RacePartners& partners) {
    return {kPlayerCarResource, [partners](engine::World& world) -> engine::Object& {
                CarSpec design = carDefaults();
                design.name = "Player Car";
                design.isPlayer = true;
                design.partners = partners;
                return buildCar(world, design);
            }};
}

engine::Template aiCarTemplate(const RacePartners& partners) {
    return {kAICarResource, [partners](engine::World& world) -> engine::Object& {
                CarSpec design = carDefaults();
                design.name = "AI Car";
                design.partners = partners;
                return buildCar(world, design);
            }};
}

void registerCarResources(engine::World& world) {
    world.addResource(kPlayerCarResource, playerCarTemplate());
    world.addResource(kAICarResource, aiCarTemplate());
    generated::registerCarParts(world);
}

}  // namespace content
