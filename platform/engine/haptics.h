#pragma once
// Rumble on the player's game controller. The game asks for a rumble; a
// backend that has a controller with rumble motors plays it, and without one
// the request is dropped silently (a phone without a vibrator, a desktop
// without a gamepad).
#include <functional>

#include "platform/engine/world.h"

namespace engine {

struct Rumble {
    float lowFrequency = 0.0f;   // the heavy motor, 0..1
    float highFrequency = 0.0f;  // the light motor, 0..1
    float seconds = 0.0f;
};

class Haptics : public Service {
public:
    explicit Haptics(World&) {}

    // --- what the game calls -------------------------------------------------
    void rumble(const Rumble& request);
    bool hasRumble() const;

    // --- what a backend sets -------------------------------------------------
    // The device that plays rumbles and whether one is there now; cleared with
    // empty functions.
    struct Device {
        std::function<bool()> available;
        std::function<void(const Rumble&)> play;
    };
    void setDevice(Device device) { device_ = std::move(device); }

private:
    Device device_;
};

// The current world's haptics.
Haptics& haptics();

}  // namespace engine
