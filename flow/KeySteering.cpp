#include "flow/KeySteering.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/mathutil.h"

namespace NewCarController {

namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Key;

// The stick's travel beyond the dead zone, rescaled to 0..1 either side.
float pastDeadZone(float value, float deadZone) {
    const float magnitude = std::abs(value);
    if (magnitude <= deadZone) return 0.0f;
    return std::copysign((magnitude - deadZone) / (1.0f - deadZone), value);
}

}  // namespace

bool KeySteering::driveHeld(const engine::Input& input) const {
    return input.keyHeld(Key::Up) || input.keyHeld(Key::Space) || input.gamepadButtonHeld(GamepadButton::A) ||
           input.gamepadAxis(GamepadAxis::RightTrigger) > triggerDriveThreshold;
}

std::optional<float> KeySteering::steering(const engine::Input& input, float sensitivity, float dt) {
    const float keys = (input.keyHeld(Key::Right) || input.gamepadButtonHeld(GamepadButton::DpadRight) ? 1.0f : 0.0f) -
                       (input.keyHeld(Key::Left) || input.gamepadButtonHeld(GamepadButton::DpadLeft) ? 1.0f : 0.0f);
    if (keys != 0.0f) {
        // A held key swings the steering over; letting go centres it.
        keySteer_ = engine::moveTowards(keySteer_, keys, keySteerRatePerSensitivity * sensitivity * dt);
        return keySteer_;
    }
    keySteer_ = 0.0f;
    const float stick = pastDeadZone(input.gamepadAxis(GamepadAxis::LeftX), stickDeadZone);
    if (stick != 0.0f) return std::clamp(stick * sensitivity / stickFullAtSensitivity, -1.0f, 1.0f);
    return std::nullopt;
}

}  // namespace NewCarController
