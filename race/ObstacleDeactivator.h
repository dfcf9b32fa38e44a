#pragma once
// The shatter effect of an obstacle that a boosting (or shielded) car drives through.
#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/render.h"
#include "platform/engine/world.h"

class ObstacleDeactivator : public engine::Component {
public:
    // The whole obstacle; deactivated (not destroyed) so the respawn can bring it back.
    engine::Ref<engine::Object> parentObject;
    // Builds an object with a particle system: the shards.
    engine::Template particleEffect;
    // Its material is given to the shards so they look like the obstacle.
    engine::Ref<engine::MeshRenderer> obstacleRenderer;
    glm::vec3 SpawnOffeset{0.0f, 2.0f, 0.0f};

    void ShatterEffect();
};
