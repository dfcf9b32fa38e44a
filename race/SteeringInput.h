#pragma once
// Where the player's steering comes from: a value in -1..1 the car adds to
// its steering target each frame, and whether keys or a gamepad hold the
// throttle. The player's control reads it on every physics step.
#include "platform/engine/component.h"

class SteeringInput : public engine::Component {
public:
    virtual float steeringValue() const = 0;
    virtual bool throttleHeld() const = 0;
};
