#pragma once
// Spins its object about its own up axis in game time, so a paused game stops it.
#include "platform/engine.h"

class Rotator : public engine::Component {
public:
    float rotationSpeed = 0.0f;  // degrees per second

    void onFrame(float dt) override;
};
