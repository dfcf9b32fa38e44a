/*
 * Decides in every physics step what the car is told. A stop order comes first and holds the
 * brake, then a car without control gets empty input, an AI car full throttle, and the rest what
 * inputSource returns.
 */
#include <algorithm>

#include "platform/carcontroller.h"
#include "platform/engine/mathutil.h"
#include "platform/engine/object.h"

namespace carcontrol {

PhysicsCar* DriveControl::vehicle() {
    if (!car) car = getComponent<PhysicsCar>();
    return car.ptr();
}

void DriveControl::giveControl() {
    control_ = true;
    stopping_ = false;
}

// Leaves stopping_ alone, so a car that is being stopped keeps braking until giveControl().
void DriveControl::takeControl() { control_ = false; }

void DriveControl::stop() {
    control_ = false;
    stopping_ = true;
    if (PhysicsCar* c = vehicle()) c->brake();
}

void DriveControl::obstacleHit() {
    control_ = false;
    if (PhysicsCar* c = vehicle()) c->drive({});
}

void DriveControl::respawned() { giveControl(); }

void DriveControl::onStart() { vehicle(); }

void DriveControl::onPhysicsStep() {
    PhysicsCar* c = vehicle();
    if (!c) return;
    if (stopping_) {
        c->brake();  // and held there
        return;
    }
    if (!control_) {
        c->drive({});
        return;
    }
    if (isAI) {
        c->drive({1.0f, 0.0f});
        return;
    }
    const DriveInput wanted = inputSource ? inputSource() : DriveInput{};
    // Steering is clamped before turnFactor scales it: 2 with a factor of 0.5 gives 0.5.
    c->drive({engine::clamp01(wanted.throttle), std::clamp(wanted.steering, -1.0f, 1.0f) * turnFactor});
}

}  // namespace carcontrol
