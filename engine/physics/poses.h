#pragma once
// World and relative poses of scene objects and colliders.
#include "engine/physics/convert.h"
#include "platform/engine/object.h"
#include "platform/engine/physics.h"

namespace engine::physics {

inline Pose worldPose(const Object& object) { return {object.transform().position(), object.transform().rotation()}; }

inline Pose compose(const Pose& outer, const Pose& inner) {
    return {outer.position + outer.rotation * inner.position, outer.rotation * inner.rotation};
}

inline Pose inverse(const Pose& pose) {
    const glm::quat back = glm::inverse(pose.rotation);
    return {back * -pose.position, back};
}

// The collider's shape sits at its centre, scaled with its object.
inline Pose centreOffset(const Collider& collider, const glm::vec3& scale) {
    return {collider.center() * scale, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
}

}  // namespace engine::physics
