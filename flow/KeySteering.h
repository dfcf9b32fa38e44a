#pragma once
// Keys and a gamepad read as a player's drive and steering, the same way in
// every race: Up, Space, A or the right trigger drive; Left/Right (or the pad)
// swing the steering over at a pace the sensitivity sets, the left stick
// steers in proportion.
#include <optional>

#include "platform/engine/input.h"

namespace NewCarController {

class KeySteering {
public:
    // Steering per second a held key adds, per unit of the sensitivity setting.
    float keySteerRatePerSensitivity = 1.5f;
    // The sensitivity at which a full stick gives full steering.
    float stickFullAtSensitivity = 2.0f;
    float stickDeadZone = 0.15f;
    float triggerDriveThreshold = 0.2f;

    bool driveHeld(const engine::Input& input) const;
    // The steering the keys or the stick ask for this frame, -1..1; nothing
    // while neither is touched, so touch steering stands.
    std::optional<float> steering(const engine::Input& input, float sensitivity, float dt);

private:
    float keySteer_ = 0.0f;
};

}  // namespace NewCarController
