#include "content/CarTemplates.h"

#include <string>

#include "content/CarBuilder.h"
#include "content/generated/CarParts.h"

namespace content {

namespace {

struct Opponent {
    const char* resource;
    float topSpeedKmH;
    float senseDistance;
};

// Half of it either side of the lane clears a block on the lane and stays clear of the
// lanes beside it, 8 m apart.
constexpr float kSwerveWidth = 5.0f;

// The player's car tops out at 160 km/h and loses nothing to a swerve, an
// opponent loses a third of its top speed for four seconds after each one. So
// the rival, a little faster, finishes near a player who steers clean, the
// pacer a second or two behind that player (to beat it you must not crash),
// and the straggler about where a player who crashed once comes in: a race is
// close either way. A level picks who drives which lane by its lane order
// (lane index modulo this list), since a lane on the outside of its curves or
// beside the player's obstacles runs slower.
constexpr Opponent kOpponents[] = {
    {kAICarResource, 168.0f, 150.0f},
    {"Cars/AICar Pacer", 155.0f, 150.0f},
    {"Cars/AICar Pacer", 155.0f, 150.0f},
    {"Cars/AICar Straggler", 147.0f, 150.0f},
};

engine::Template opponentTemplate(const Opponent& opponent, const RacePartners& partners) {
    return {opponent.resource, [opponent, partners](engine::World& world) -> engine::Object& {
                CarSpec design = carDefaults();
                design.name = "AI Car";
                design.partners = partners;
                design.aiMaxSpeedKmH = opponent.topSpeedKmH;
                design.aiSenseDistance = opponent.senseDistance;
                design.aiSwerveWidth = kSwerveWidth;
                return buildCar(world, design);
            }};
}

}  // namespace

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

std::vector<engine::Template> aiCarTemplates(const RacePartners& partners) {
    std::vector<engine::Template> templates;
    for (const Opponent& opponent : kOpponents) templates.push_back(opponentTemplate(opponent, partners));
    return templates;
}

engine::Template aiCarTemplate(const RacePartners& partners) { return opponentTemplate(kOpponents[0], partners); }

void registerCarResources(engine::World& world) {
    world.addResource(kPlayerCarResource, playerCarTemplate());
    for (const engine::Template& opponent : aiCarTemplates()) world.addResource(opponent.name, opponent);
    generated::registerCarParts(world);
}

}  // namespace content
