#pragma once
// Rigid-body physics: bodies, colliders, triggers, ray casts, and the contact
// and trigger events delivered to components.
//
// The scene is the source of truth for poses. Before each physics step every
// object that game code moved (a follower, a reparenting, a teleport) is
// written into the simulation; after the step each dynamic body's pose is
// written back to its object as a world pose, whatever its parent. Kinematic
// bodies and static colliders follow their objects.
//
// A collider belongs to the RigidBody on its own object or its nearest parent
// that has one (several colliders make one compound body); a collider without
// a body is static. Its layer is its object's layer. Deactivated colliders and
// bodies leave the simulation and come back when reactivated.
//
// Events, after each physics step, to every live component of the collider's
// object and, when it differs, of its body's object:
//   onCollision(contact)      two colliders, neither a trigger, start touching;
//   onTriggerEnter(other)     a trigger and another collider start overlapping;
//   onTriggerExit(other)      they stop overlapping.
// Events need a body on at least one side, and the two colliders' layers must
// meet in the layer collision matrix (below). A collider that leaves the
// simulation (deactivated, destroyed) drops its pairs without an exit event.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/component.h"
#include "platform/engine/layers.h"

namespace engine {

class Object;
class RigidBody;

namespace physics {
class Simulation;
struct BodyRecord;
struct ColliderRecord;
}  // namespace physics

// Per-axis locks of a body, in world axes; saved and restored as one value.
enum class RigidBodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b) {
    return static_cast<RigidBodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidBodyConstraints operator&(RigidBodyConstraints a, RigidBodyConstraints b) {
    return static_cast<RigidBodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr RigidBodyConstraints operator~(RigidBodyConstraints a) {
    return static_cast<RigidBodyConstraints>(~static_cast<std::uint32_t>(a) &
                                             static_cast<std::uint32_t>(RigidBodyConstraints::FreezeAll));
}
constexpr RigidBodyConstraints& operator|=(RigidBodyConstraints& a, RigidBodyConstraints b) { return a = a | b; }
constexpr RigidBodyConstraints& operator&=(RigidBodyConstraints& a, RigidBodyConstraints b) { return a = a & b; }
// True when every flag of `flags` is set in `set`.
constexpr bool has(RigidBodyConstraints set, RigidBodyConstraints flags) { return (set & flags) == flags; }

enum class ForceMode {
    Force,    // newtons, applied over the next physics step
    Impulse,  // newton-seconds, changes the velocity at once
};

class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    float mass() const { return mass_; }
    void setMass(float kilograms);
    // Linear drag: each step the velocity is divided by (1 + drag x step).
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    // Kinematic bodies follow their object and push dynamic ones; forces do nothing.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    RigidBodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidBodyConstraints constraints);

    // World axes; angular velocity in radians per second.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& velocity);

    // At the centre of mass (the object's origin), world axes.
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    void onEnable() override;
    void onDisable() override;

private:
    friend class physics::Simulation;
    physics::Simulation* simulation_ = nullptr;  // set while in the simulation
    physics::BodyRecord* record_ = nullptr;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    RigidBodyConstraints constraints_ = RigidBodyConstraints::None;
    glm::vec3 velocity_{0.0f};  // kept while out of the simulation
    glm::vec3 angularVelocity_{0.0f};
};

class Collider : public Component {
public:
    enum class Shape { Box, Sphere, Capsule, Mesh };

    ~Collider() override;

    // A trigger reports overlaps and lets bodies pass; switchable at any time.
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's axes.
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& center);

    // The body this collider belongs to (own object or nearest parent), or nullptr.
    RigidBody* attachedRigidBody() const;
    int layer() const;

    virtual Shape shape() const = 0;

    void onEnable() override;
    void onDisable() override;

protected:
    // Geometry was edited: the shape is rebuilt before the next step or query.
    void shapeChanged();

private:
    friend class physics::Simulation;
    physics::Simulation* simulation_ = nullptr;  // set while in the simulation
    physics::ColliderRecord* record_ = nullptr;
    bool trigger_ = false;
    glm::vec3 center_{0.0f};
};

// Sizes are in the object's units and scale with the object's world scale.
class BoxCollider : public Collider {
public:
    glm::vec3 size() const { return size_; }  // full edge lengths
    void setSize(const glm::vec3& size);
    Shape shape() const override { return Shape::Box; }

private:
    glm::vec3 size_{1.0f};
};

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    Shape shape() const override { return Shape::Sphere; }

private:
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }  // end to end, caps included
    void setHeight(float height);
    Axis direction() const { return direction_; }
    void setDirection(Axis axis);
    Shape shape() const override { return Shape::Capsule; }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};

// Triangle soup for static mesh colliders (roads). Wind triangles so that
// their normals point out of the surface (counter-clockwise seen from above
// for a road): the seam correction between triangles relies on it.
struct TriangleMesh {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
};

// Meant for static scenery (roads). Under a body it moves with the body's
// object but adds nothing to the body's mass or motion.
class MeshCollider : public Collider {
public:
    const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const TriangleMesh> mesh);
    Shape shape() const override { return Shape::Mesh; }

private:
    std::shared_ptr<const TriangleMesh> mesh_;
};

struct ContactPoint {
    glm::vec3 point;   // world position
    glm::vec3 normal;  // from the other collider towards this one
    float separation;  // negative while penetrating
};

// What a component receives in onCollision. Pointers are valid during the call.
struct Contact {
    Collider* thisCollider = nullptr;  // the receiving side
    Collider* collider = nullptr;      // the other side
    RigidBody* rigidBody = nullptr;    // the other side's body, or nullptr
    std::vector<ContactPoint> points;
    // This side's velocity minus the other's, just before the step.
    glm::vec3 relativeVelocity{0.0f};

    Object& otherObject() const;
};

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;  // valid until the end of the frame

    Object& object() const;
    RigidBody* rigidBody() const { return collider ? collider->attachedRigidBody() : nullptr; }
};

enum class TriggerQuery { Hit, Ignore };

// The nearest collider on a layer in layerMask along the ray, or nothing.
// Triggers are hit unless asked otherwise. Ray casts see colliders where the
// last physics step left them (new and edited colliders at once).
std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                  std::uint32_t layerMask = layers::Everything,
                                  TriggerQuery triggers = TriggerQuery::Hit);

// Which layers' colliders meet: touch, push each other and raise contact and
// trigger events. Two colliders meet when their layers do, triggers included;
// ray casts choose their layers themselves and ignore it. Symmetric; every
// layer meets every layer until content says otherwise.
class LayerCollisionMatrix {
public:
    bool meet(int a, int b) const;
    void setMeet(int a, int b, bool meet);
    // The layers that meet this one, as a layer mask.
    std::uint32_t layersMeeting(int layer) const;
    // True when some layer of mask `a` meets some layer of mask `b`.
    bool meetAny(std::uint32_t a, std::uint32_t b) const;

    bool operator==(const LayerCollisionMatrix&) const = default;

private:
    std::array<std::uint32_t, layers::Count> rows_ = everyLayerMeetsEveryLayer();
    static std::array<std::uint32_t, layers::Count> everyLayerMeetsEveryLayer();
};

namespace physics {
constexpr float gravity = 9.81f;  // metres per second squared, downwards

// The current world's matrix. It outlives scene loads; a change applies to the
// colliders already in the simulation too.
const LayerCollisionMatrix& layerCollisionMatrix();
void setLayerCollisionMatrix(const LayerCollisionMatrix& matrix);
}  // namespace physics

}  // namespace engine
