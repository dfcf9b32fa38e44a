#pragma once
// Game time. Scaled time stops at a time scale of 0 (pause, advertisement);
// unscaled (real) time always runs.
#include <cstdint>

namespace engine {

struct Time {
    static constexpr float fixedDeltaTime = 0.02f;  // one physics step of scaled time
    static constexpr int maxStepsPerFrame = 5;
    static constexpr float maxDeltaTime = 1.0f / 3.0f;  // longer hitches are cut to this

    float timeScale = 1.0f;
    float deltaTime = 0.0f;  // scaled; reads fixedDeltaTime inside a physics step
    float unscaledDeltaTime = 0.0f;
    float measuredDeltaTime = 0.0f;  // the frame's real time before the hitch cut
    double time = 0.0;               // scaled seconds since the world started
    double unscaledTime = 0.0;
    std::uint64_t frameCount = 0;
    bool inPhysicsStep = false;
};

Time& time();

}  // namespace engine
