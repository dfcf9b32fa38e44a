#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/simulation.h"

namespace engine {
namespace physics {
namespace {

// The nearest hit whose collider is on a wanted layer; compounds are sorted
// out per child shape, since a body's colliders may sit on different layers.
struct LayerRayCallback final : btCollisionWorld::ClosestRayResultCallback {
    LayerRayCallback(const Simulation& simulation, const btVector3& from, const btVector3& to, std::uint32_t mask,
                     TriggerQuery triggers)
        : ClosestRayResultCallback(from, to), simulation(simulation), mask(mask), triggers(triggers) {}

    bool wanted(const ColliderRecord& record) const {
        if (triggers == TriggerQuery::Ignore && record.trigger) return false;
        return (layers::mask(record.collider->layer()) & mask) != 0;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* participant = static_cast<const Participant*>(object->getUserPointer());
        if (!participant) return false;
        // A body is narrow-phased only when one of its colliders is on a wanted layer.
        const bool needed = participant->isBody ? (layersOf(*participant) & mask) != 0
                                                : wanted(*static_cast<const ColliderRecord*>(participant));
        const btCollisionShape* shape = object->getCollisionShape();
        if (needed && (shape->isConvex() || shape->isCompound())) convexTested = true;
        return needed;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        ColliderRecord* record = simulation.colliderAt(result.m_collisionObject, child);
        if (!record || !wanted(*record)) return m_closestHitFraction;
        hit = record;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const Simulation& simulation;
    std::uint32_t mask;
    TriggerQuery triggers;
    ColliderRecord* hit = nullptr;
    // Some convex shape was tested: the only kind on which the two ray tests differ.
    mutable bool convexTested = false;
};

constexpr float longestRay = 1.0e5f;  // "infinite" rays stay finite for Bullet

}  // namespace

std::optional<RaycastHit> Simulation::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                              std::uint32_t layerMask, TriggerQuery triggers) {
    applyPendingChanges();
    return raycastAsIs(origin, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Simulation::raycastAsIs(const glm::vec3& origin, const glm::vec3& direction,
                                                  float maxDistance, std::uint32_t layerMask, TriggerQuery triggers) {
    const float length = glm::length(direction);
    if (!(length > 1e-8f) || !(maxDistance > 0.0f)) return std::nullopt;
    const float distance = std::min(maxDistance, longestRay);
    const btVector3 from = toBullet(origin);
    const btVector3 to = toBullet(origin + direction / length * distance);
    // Bullet's default convex ray test lands up to a fifth of a metre off on
    // large boxes (a long road); the GJK cast is exact to the millimetre but
    // now and then misses such a box altogether, so a miss asks the default
    // (meshes are tested alike either way: a miss among them alone is final).
    LayerRayCallback precise(*this, from, to, layerMask, triggers);
    precise.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    dynamics_.rayTest(from, to, precise);
    LayerRayCallback fallback(*this, from, to, layerMask, triggers);
    if (!precise.hit && precise.convexTested) dynamics_.rayTest(from, to, fallback);
    const LayerRayCallback& callback = precise.hit ? precise : fallback;
    if (!callback.hasHit() || !callback.hit) return std::nullopt;
    RaycastHit hit;
    hit.point = toGlm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(toGlm(callback.m_hitNormalWorld));
    hit.distance = callback.m_closestHitFraction * distance;
    hit.collider = callback.hit->collider;
    return hit;
}

}  // namespace physics

std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                  std::uint32_t layerMask, TriggerQuery triggers) {
    return world().service<physics::Simulation>().raycast(origin, direction, maxDistance, layerMask, triggers);
}

Object& RaycastHit::object() const { return require(collider, "ray cast collider").object(); }

Object& Contact::otherObject() const { return require(collider, "contact collider").object(); }

}  // namespace engine
