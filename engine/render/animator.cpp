/*
 * Turns an object every frame, either steadily about an axis or to and fro around the rotation it
 * had at the start. onStart keeps that rotation for Swing to build on, while Rotate adds to the
 * current one.
 */
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/engine/object.h"
#include "platform/engine/render.h"

namespace engine {

Transform& Animator::moved() const {
    Object* other = target.ptr();
    return other ? other->transform() : transform();
}

void Animator::onStart() { restRotation_ = moved().localRotation(); }

void Animator::onFrame(float dt) {
    // An axis of zero length cannot be normalised, so nothing moves.
    if (glm::length(axis) <= 0.0f) return;
    const glm::vec3 about = glm::normalize(axis);
    played_ += dt;
    Transform& t = moved();
    switch (motion) {
        case AnimatorMotion::Rotate:
            t.setLocalRotation(glm::angleAxis(glm::radians(speed * dt), about) * t.localRotation());
            break;
        case AnimatorMotion::Swing: {
            // With a period of 4, 1 second played is a quarter turn, whose sine of 1 gives the
            // full amplitude. A period of 0 holds the rest rotation.
            const float phase = period > 0.0f ? played_ / period * glm::two_pi<float>() : 0.0f;
            t.setLocalRotation(glm::angleAxis(glm::radians(amplitude * std::sin(phase)), about) * restRotation_);
            break;
        }
    }
}

}  // namespace engine
