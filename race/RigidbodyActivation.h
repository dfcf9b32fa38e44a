#pragma once
// Hands a set of kinematic bodies over to the physics.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/physics.h"
#include "platform/engine/ref.h"

class RigidbodyActivation : public engine::Component {
public:
    std::vector<engine::Ref<engine::RigidBody>> toActivateRigidbodies;

    void activateRigidbodies();
};
