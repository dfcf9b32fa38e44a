#pragma once
// A car's motion state; the effect controllers follow it.
#include <cstdint>

enum class CarState : std::int32_t {
    Idle = 0,       // standing, or rolling at 0.1 track units per second or less
    SpeedUp = 1,    // throttle held and moving
    SpeedDown = 2,  // throttle released, still rolling
    InAir = 3,      // kept for the effects; nothing enters it
    Crushed = 4,    // crashed, waiting for the respawn
};
