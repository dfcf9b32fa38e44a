#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
// World Y is up, +Z forward, +X right; Euler angles are degrees, applied
// roll (Z), then pitch (X), then yaw (Y), and read back in 0..360.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Object;

enum class Space { Self, World };

glm::quat eulerToQuat(const glm::vec3& degrees);
glm::vec3 quatToEuler(const glm::quat& rotation);

class Transform {
public:
    explicit Transform(Object& owner) : object_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return object_; }

    Transform* parent() const { return parent_; }
    // Reparents (nullptr: to the scene root). With keepWorldPose the object stays where it is.
    void setParent(Transform* newParent, bool keepWorldPose = true);
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform& child(std::size_t index) const;  // a content error past the list
    bool isChildOf(const Transform& ancestor) const;
    Transform& root();

    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        markDirty();
    }
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& r) {
        localRotation_ = glm::normalize(r);
        markDirty();
    }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s) {
        localScale_ = s;
        markDirty();
    }
    glm::vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
    void setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(eulerToQuat(degrees)); }

    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& r);
    glm::vec3 eulerAngles() const { return quatToEuler(rotation()); }
    void setEulerAngles(const glm::vec3& degrees) { setRotation(eulerToQuat(degrees)); }
    void setPositionAndRotation(const glm::vec3& p, const glm::quat& r);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    const glm::mat4& localToWorld() const;
    // A count that moves on whenever the world matrix is worked out afresh, so
    // caches over it (a renderer's world bounds) know when to redo their work.
    std::uint64_t worldVersion() const {
        localToWorld();
        return worldVersion_;
    }
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    // Directions ignore scale; vectors do not.
    glm::vec3 transformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 inverseTransformDirection(const glm::vec3& world) const { return glm::inverse(rotation()) * world; }

    void rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    void translate(const glm::vec3& offset, Space space = Space::Self);
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

private:
    friend class World;
    // The world matrix and rotation are cached; a change marks this transform and everything below it.
    void markDirty();

    Object& object_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool worldDirty_ = true;
    // The world rotation is cached beside the matrix, and marked with it.
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool rotationDirty_ = true;
    mutable std::uint64_t worldVersion_ = 0;
};

}  // namespace engine
