#include "content/CarTemplates.h"

#include "content/CarBuilder.h"
#include "content/generated/CarParts.h"

namespace content {

// Both come with empty mounts: their CarSkinObject dresses them at start, the
// player's car from the saved choice, AI cars from the seeded generator.
engine::Template playerCarTemplate() {
    return {kPlayerCarResource, [](engine::World& world) -> engine::Object& {
                CarSpec design = carDefaults();
                design.name = "Player Car";
                design.isPlayer = true;
                return buildCar(world, design);
            }};
}

engine::Template aiCarTemplate() {
    return {kAICarResource, [](engine::World& world) -> engine::Object& {
                CarSpec design = carDefaults();
                design.name = "AI Car";
                return buildCar(world, design);
            }};
}

void registerCarResources(engine::World& world) {
    world.addResource(kPlayerCarResource, playerCarTemplate());
    world.addResource(kAICarResource, aiCarTemplate());
    generated::registerCarParts(world);
}

}  // namespace content
