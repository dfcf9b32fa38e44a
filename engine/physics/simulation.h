#pragma once
// The physics service: owns the Bullet world, mirrors the scene's bodies and
// colliders into it, steps it and hands out contact and trigger events.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/convert.h"
#include "engine/physics/shapes.h"
#include "platform/engine/physics.h"
#include "platform/engine/world.h"

namespace engine::physics {

struct BodyRecord;

// What the pair filter and the event collection know of a Bullet object.
struct Participant {
    BodyRecord* owner = nullptr;  // the body it moves with, nullptr when static
    bool trigger = false;
    bool isBody = false;  // a BodyRecord (compound of solid colliders), else a ColliderRecord
};

struct ColliderRecord : Participant {
    std::uint64_t id = 0;
    Collider* collider = nullptr;
    BuiltShape built;
    glm::vec3 builtScale{1.0f};
    bool dirty = true;                              // trigger flag, centre or owner to be redone
    bool reshape = true;                            // the shape itself to be rebuilt
    int childIndex = -1;                            // in the owner's compound
    bool inCompound = false;                        // a child shape of owner's compound
    std::unique_ptr<btCollisionObject> standalone;  // static colliders, triggers and meshes
    const Transform* parentSeen = nullptr;          // the object's parent when the owner was chosen
    Pose objectSeen;                                // the object's world pose last written into Bullet
    std::uint64_t poseCheckedAt = 0;                // the transform's world version when objectSeen was last compared
    std::uint64_t scaleCheckedAt = 0;               // and when builtScale was
    Pose relative;                                  // in the owner's compound: pose relative to the owner's object
};

struct BodyRecord : Participant {
    std::uint64_t id = 0;
    RigidBody* body = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    std::vector<ColliderRecord*> children;  // in compound child order
    bool dirty = true;                      // compound or settings to be rebuilt
    bool kinematic = false;
    Pose objectSeen;
    glm::vec3 velocityBeforeStep{0.0f};
};

// The layers of a Bullet object's colliders, as a layer mask (a compound's children may differ).
std::uint32_t layersOf(const Participant& participant);

// Two colliders touching (or overlapping, when one is a trigger), by record id.
struct TouchingPair {
    std::uint64_t first = 0, second = 0;  // first < second
    bool trigger = false;
    Ref<Collider> a, b;  // a has the id `first`

    friend bool operator<(const TouchingPair& l, const TouchingPair& r) {
        if (l.first != r.first) return l.first < r.first;
        if (l.second != r.second) return l.second < r.second;
        return l.trigger < r.trigger;
    }
    bool samePair(const TouchingPair& o) const {
        return first == o.first && second == o.second && trigger == o.trigger;
    }
};

// One touching pair as this step's manifolds show it; its contact points are
// a range of the simulation's point buffer (normals from b towards a).
struct Touch {
    TouchingPair pair;
    std::size_t firstPoint = 0, pointCount = 0;
    glm::vec3 relativeVelocity{0.0f};  // a's minus b's, before the step
};

class Simulation final : public Service {
public:
    explicit Simulation(World& world);
    ~Simulation() override;

    void add(RigidBody& body);
    void remove(RigidBody& body);
    void add(Collider& collider);
    void remove(Collider& collider);
    void colliderChanged(Collider& collider, bool reshape);
    void bodySettingsChanged(RigidBody& body);
    // The body's Bullet object, made now if it is still pending; nullptr when it has none.
    btRigidBody* rigidOf(RigidBody& body);

    void onSimulate(float step) override;
    void onSceneUnloaded() override;
    void onObjectDestroyed(Object& object) override;

    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      std::uint32_t layerMask, TriggerQuery triggers);
    // The same against Bullet as it stands, for queries made inside a step (vehicle wheels).
    std::optional<RaycastHit> raycastAsIs(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                          std::uint32_t layerMask, TriggerQuery triggers);

    // Actions (vehicles) that act on a body's Bullet object during every step. An action
    // leaves the world by itself when its body does, so it never outlives its chassis.
    void addAction(RigidBody& chassis, btActionInterface& action);
    void removeAction(btActionInterface& action);

    // New and edited colliders and bodies go into Bullet.
    void applyPendingChanges();

    // The collider behind a Bullet object and, for a compound, its child index.
    ColliderRecord* colliderAt(const btCollisionObject* object, int childIndex) const;

    const LayerCollisionMatrix& layerCollisionMatrix() const { return matrix_; }
    // Everything goes into Bullet again, so that no pair made under the old matrix lingers.
    void setLayerCollisionMatrix(const LayerCollisionMatrix& matrix);

private:
    static bool unchangedSince(std::uint64_t& checkedAt, const Transform& transform);
    void rescaleChangedColliders();
    void writeMovedObjectsIntoBullet();
    void writeBodiesBackToObjects();
    void raiseEvents();
    void deliver(Collider& collider, const char* hook, const std::function<void(Component&)>& call);

    BodyRecord* findOwner(const ColliderRecord& record) const;
    void unplace(ColliderRecord& record);
    void place(ColliderRecord& record);
    void rebuild(BodyRecord& body);
    void applySettings(BodyRecord& body);
    void dropPairsOf(std::uint64_t colliderId);

    World& world_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld dynamics_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    LayerCollisionMatrix matrix_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;

    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::uint64_t nextId_ = 1;
    bool pending_ = false;                 // some record is marked dirty
    bool ownersStale_ = false;             // a body came or went: colliders choose their owner again
    std::uint64_t hierarchySeen_ = ~0ull;  // no reparenting since this version: owners still hold
    std::vector<TouchingPair> touching_;   // collider pairs touching after the last step, sorted
    // Reused every step, so that reading the contacts allocates nothing once warm.
    std::vector<Touch> touches_, merged_;
    std::vector<ContactPoint> rawPoints_, points_;
    std::vector<TouchingPair> exits_;
    std::vector<std::size_t> starts_;  // indices into merged_
    struct Action {
        BodyRecord* chassis = nullptr;
        btActionInterface* action = nullptr;
    };
    std::vector<Action> actions_;
};

}  // namespace engine::physics
