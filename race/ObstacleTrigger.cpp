#include "race/ObstacleTrigger.h"

#include "platform/engine/physics.h"
#include "platform/engine/tags.h"

void ObstacleTrigger::onTriggerEnter(engine::Collider& other) {
    // The car body's colliders sit on the body, whose parent is the car root.
    const engine::Transform* parent = other.object().transform().parent();
    if (parent && parent->object().compareTag(engine::tags::Player)) Obstacle->setActive(false);
}
