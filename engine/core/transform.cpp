/*
 * Keeps each transform's pose relative to its parent and derives the world pose on demand. Changes
 * mark the subtree dirty; localToWorld() and rotation() then rebuild their own cached value, going
 * up through the parents first. World setters convert into the parent's space and store the local
 * value. Changing the parent also refreshes whether the object is active.
 */
#include "platform/engine/transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/errors.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"

namespace engine {
namespace {
// Brings any angle into [0, 360): 370 becomes 10, -30 becomes 330.
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // fmod can leave 360 after adding to a tiny negative; keep the range half-open
    return d >= 360.0f ? 0.0f : d;
}
}  // namespace

// The rightmost turn acts first: z, then x, then y. quatToEuler() assumes this order, so the two
// must change together.
glm::quat eulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 quatToEuler(const glm::quat& rotation) {
    // The matrix is Ry * Rx * Rz; glm indexes [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // This element is -sin(x). Rounding can push it just past 1, where asin would give NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::fabs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at 90 or -90 degrees, y and z turn about the same axis and cannot be told apart,
        // so y takes the whole turn: (90, 30, 10) reads back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

Transform& Transform::child(std::size_t index) const { return *at(children_, index); }

// Counts a transform as a child of itself, so setParent() also refuses to hang one under itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::setParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    if (newParent && newParent->isChildOf(*this)) throw ContentError("cannot parent an object under its own child");
    // The world pose comes through the old parent, so it must be read before the link changes.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    worldDirty_ = rotationDirty_ = false;  // force the walk: the whole subtree now hangs elsewhere
    markDirty();
    if (keepWorldPose) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // Undoes the new parent's scale: a world scale of 6 under a parent of 2 leaves a local 3.
        localScale_ = worldScale / parentScale;
        markDirty();
    }
    object_.world().hierarchyChanged();
    object_.refreshActive();
}

// Reading a child's cached value refreshes the same value in its ancestors first, so a child is
// never clean under a dirty parent. The walk may stop only when both flags are set, since each is
// cleared by its own reader.
void Transform::markDirty() {
    // A dirty transform's children are dirty already, so the walk stops there.
    if (worldDirty_ && rotationDirty_) return;
    worldDirty_ = rotationDirty_ = true;
    for (Transform* child : children_) child->markDirty();
}

const glm::mat4& Transform::localToWorld() const {
    if (worldDirty_) {
        // Translation, rotation and scale written straight in: the same matrix
        // as their product, without two full matrix products.
        glm::mat4 local = glm::mat4_cast(localRotation_);
        local[0] *= localScale_.x;
        local[1] *= localScale_.y;
        local[2] *= localScale_.z;
        local[3] = glm::vec4(localPosition_, 1.0f);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        worldDirty_ = false;
        // Counts rebuilds, not changes: several changes between two reads raise it once.
        ++worldVersion_;
    }
    return world_;
}

glm::vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(const glm::vec3& p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

glm::quat Transform::rotation() const {
    if (rotationDirty_) {
        worldRotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
        rotationDirty_ = false;
    }
    return worldRotation_;
}

void Transform::setRotation(const glm::quat& r) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    setPosition(p);
    setRotation(r);
}

// Multiplies the scales up the chain axis by axis and leaves rotations out, so under a turned,
// unevenly scaled parent it is only an approximation.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::rotate(const glm::vec3& axis, float degrees, Space space) {
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * turn);
    else
        setRotation(turn * rotation());
}

void Transform::translate(const glm::vec3& offset, Space space) {
    setPosition(position() + (space == Space::Self ? transformDirection(offset) : offset));
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 forward = target - position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (glm::length(forward) < 1e-6f) return;
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(worldUp, f);
    // Looking straight along worldUp leaves no sideways axis, so world +Z stands in for it.
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    // The columns are the images of the local axes, so local +Z ends up pointing at the target.
    setRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

}  // namespace engine
