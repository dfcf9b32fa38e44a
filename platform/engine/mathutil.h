#pragma once
// The small math helpers the game's smoothing is written in. Smoothing is
// frame-rate dependent by design: a factor of rate x frame time, clamped to 0..1.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

inline float clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

inline glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * clamp01(t); }

// Steps from a towards b by at most maxDelta; sign(0) counts as +1.
inline float moveTowards(float a, float b, float maxDelta) {
    if (std::fabs(b - a) <= maxDelta) return b;
    return a + maxDelta * (b - a >= 0.0f ? 1.0f : -1.0f);
}

// Shortest signed difference b - a in degrees, in (-180, 180].
inline float deltaAngle(float a, float b) {
    float d = (b - a) - std::floor((b - a) / 360.0f) * 360.0f;
    d = std::clamp(d, 0.0f, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

// Interpolates angles in degrees along the shorter way round.
inline float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

// Normalised blend of two rotations, t clamped to 0..1.
inline glm::quat blend(const glm::quat& a, const glm::quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, clamp01(t)));
}

}  // namespace engine
