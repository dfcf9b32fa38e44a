#pragma once
// A trigger volume ahead of an obstacle that removes it when the player's car enters.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"

namespace engine {
class Collider;
}

class ObstacleTrigger : public engine::Component {
public:
    engine::Ref<engine::Object> Obstacle;

    void onTriggerEnter(engine::Collider& other) override;
};
