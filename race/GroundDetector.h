#pragma once
// Puts the player's car back on the track when a car has been off the
// "Ground" layer for longer than maxTime seconds. Only the player's car
// carries one, so the car it rides on is the one it puts back.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace engine {
class Collider;
}
class NewCarUserControl;

class GroundDetector : public engine::Component {
public:
    bool isOnGround = true;
    std::int32_t maxTime = 3;  // whole seconds of unpaused real time
    // The control of the car it rides on, found at start (before a crash can throw the body off).
    engine::Ref<NewCarUserControl> carControl;

    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    engine::Routine groundLossTimer();
    engine::RoutineHandle groundLossTimer_;
};
