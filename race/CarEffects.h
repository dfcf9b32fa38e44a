#pragma once
// What a car's effect components hear from its motion. The race core owns
// these and calls them; the particles, the engine sound and the chase camera
// implement them, so the car never needs to know how it is shown.
#include "platform/engine/component.h"
#include "race/CarState.h"

// Follows the motion state: throttle, drift and ground contact.
class CarMotionEffects : public engine::Component {
public:
    virtual void CarChangeState(CarState state) = 0;
    virtual void CarDrifting(bool isDrifting) = 0;
    virtual void CarOnGround(bool isOnGround) = 0;
};

// Follows the speed and the throttle every frame, and hears the crash.
class CarEngineEffects : public engine::Component {
public:
    // Every frame while the car is in play, speed in km/h.
    virtual void CarSpeed(float speed) = 0;
    // Right after CarSpeed: +0.5 with the throttle held, -0.5 without.
    virtual void SpeedDir(float dir) = 0;
    virtual void Crush() = 0;
};

// The camera that chases the player's car, told when the car crashes.
class CrashCamera : public engine::Component {
public:
    virtual void Crush() = 0;
};
