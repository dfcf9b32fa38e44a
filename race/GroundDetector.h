#pragma once
// Puts the player's car back on the track when a car has been off the
// "Ground" layer for longer than maxTime seconds.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace engine {
class Collider;
}

class GroundDetector : public engine::Component {
public:
    bool isOnGround = true;
    std::int32_t maxTime = 3;  // whole seconds of unpaused real time

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    engine::Routine groundLossTimer();
    engine::RoutineHandle groundLossTimer_;
};
