#include "race/ObstacleDeactivator.h"

#include "platform/engine/particles.h"

void ObstacleDeactivator::ShatterEffect() {
    engine::Transform& here = transform();
    engine::Object& shards = engine::spawn(particleEffect, here.position() + SpawnOffeset, here.rotation());
    auto& system =
        engine::require(shards.getComponent<engine::ParticleSystem>(), "particle system on the shatter effect");
    system.material = obstacleRenderer->material();
    parentObject->setActive(false);
}
