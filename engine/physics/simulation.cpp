/*
 * Keeps a Bullet world in step with the collider and body components. Most changes only mark
 * records dirty; applyPendingChanges later places each dirty collider, either as an object of its
 * own or as a child of its body's compound, and then rebuilds the dirty bodies. A step applies
 * those changes, copies moved objects into Bullet, advances it, copies dynamic bodies back and
 * raises events. Records own the Bullet objects and shapes while components hold raw pointers to
 * the records, so things must leave the Bullet world before they are freed.
 */
#include "engine/physics/simulation.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/poses.h"
#include "engine/physics/seams.h"
#include "platform/engine/log.h"

namespace engine::physics {
namespace {

const Participant* participantOf(const btCollisionObject* object) {
    return object ? static_cast<const Participant*>(object->getUserPointer()) : nullptr;
}

// A body record is its own owner, so this answers alike for a body and for a standalone collider
// riding on one.
bool isDynamic(const Participant& p) { return p.owner && !p.owner->kinematic; }

// Which Bullet objects are worth testing against each other: at least one side
// must move with a body, their layers must meet, and two solid sides need a
// dynamic body to respond.
struct PairFilter final : btOverlapFilterCallback {
    explicit PairFilter(const LayerCollisionMatrix& matrix) : matrix(matrix) {}

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Participant* a = participantOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Participant* b = participantOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        if (!a->owner && !b->owner) return false;
        // A body's standalone triggers and meshes do not collide with the body itself or with each
        // other.
        if (a->owner == b->owner) return false;
        if (!matrix.meetAny(layersOf(*a), layersOf(*b))) return false;
        // A trigger pair only has to be detected, so a kinematic body is enough; a solid kinematic
        // body against a static collider falls through and is dropped.
        if (a->trigger || b->trigger) return true;
        return isDynamic(*a) || isDynamic(*b);
    }

    const LayerCollisionMatrix& matrix;
};

// Bullet damps by (1 - d)^step; ours divides the velocity by (1 + drag x step) each step.
btScalar bulletDamping(float drag) {
    if (drag <= 0.0f) return 0.0f;
    const float dt = Time::fixedDeltaTime;
    // Solving (1 - d)^dt = 1 / (1 + drag * dt) gives d = 1 - kept^(1 / dt). For a step of 0.02 and
    // drag 1, kept is 0.9804 and d is 1 - 0.9804^50, about 0.63.
    const float keptPerStep = 1.0f / (1.0f + drag * dt);
    return std::clamp(1.0f - std::pow(keptPerStep, 1.0f / dt), 0.0f, 1.0f);
}

// Builds the per-axis factors Bullet multiplies motion by: with only y frozen the result is (1, 0,
// 1).
btVector3 freeAxes(RigidBodyConstraints c, RigidBodyConstraints x, RigidBodyConstraints y, RigidBodyConstraints z) {
    return {has(c, x) ? 0.0f : 1.0f, has(c, y) ? 0.0f : 1.0f, has(c, z) ? 0.0f : 1.0f};
}

// Bullet gives an object its broadphase handle on adding and clears it on removal. Bodies waiting
// for a rebuild exist without one, so removals ask here first.
bool inWorld(const btCollisionObject* object) { return object && object->getBroadphaseHandle(); }

}  // namespace

// For a body this is the union over the children gathered by its last rebuild; a body without
// solid children yields 0, and ray casts then skip it.
std::uint32_t layersOf(const Participant& participant) {
    if (!participant.isBody) return layers::mask(static_cast<const ColliderRecord&>(participant).collider->layer());
    const auto& body = static_cast<const BodyRecord&>(participant);
    std::uint32_t found = 0;
    for (const ColliderRecord* child : body.children) found |= layers::mask(child->collider->layer());
    return found;
}

Simulation::Simulation(World& world) : world_(world), pairFilter_(std::make_unique<PairFilter>(matrix_)) {
    dynamics_.setGravity(btVector3(0.0f, -gravity, 0.0f));
    // The cache keeps only this raw pointer; pairFilter_ owns the filter.
    dynamics_.getPairCache()->setOverlapFilterCallback(pairFilter_.get());
    // This hook is global to Bullet, but it is called only for objects flagged
    // CF_CUSTOM_MATERIAL_CALLBACK, which place sets on mesh colliders.
    gContactAddedCallback = &correctSeamContact;
}

Simulation::~Simulation() {
    // The components can outlive the simulation, so their back pointers are cleared below;
    // otherwise their destructors would call into a dead object.
    for (const Action& a : actions_) dynamics_.removeAction(a.action);
    for (auto& c : colliders_) {
        if (inWorld(c->standalone.get())) dynamics_.removeCollisionObject(c->standalone.get());
        c->collider->simulation_ = nullptr;
        c->collider->record_ = nullptr;
    }
    for (auto& b : bodies_) {
        if (inWorld(b->rigid.get())) dynamics_.removeRigidBody(b->rigid.get());
        b->body->simulation_ = nullptr;
        b->body->record_ = nullptr;
    }
}

// A new scene starts from the state a fresh world has, so that a race replays
// the same whatever was raced before it.
void Simulation::onSceneUnloaded() {
    // Resetting the pool is meant for an empty broadphase; if objects survived the scene, their
    // proxies are still in use and nothing is reset.
    if (dynamics_.getNumCollisionObjects() != 0) return;
    broadphase_.resetPool(&dispatcher_);
    solver_.reset();
}

// ---- membership ----------------------------------------------------------

void Simulation::add(RigidBody& body) {
    auto record = std::make_unique<BodyRecord>();
    record->id = nextId_++;
    record->body = &body;
    // Owning itself lets the pair filter compare bodies and standalone colliders by owner alone.
    record->owner = record.get();
    record->isBody = true;
    record->kinematic = body.kinematic_;
    body.simulation_ = this;
    body.record_ = record.get();
    bodies_.push_back(std::move(record));
    // Nothing enters Bullet yet. Stale owners make the next applyPendingChanges look for colliders
    // that now belong to this body.
    ownersStale_ = pending_ = true;
}

void Simulation::remove(RigidBody& body) {
    // Everything that refers to the record is detached before it is freed. Its colliders become
    // dirty and are later placed under the next body up the hierarchy, or as static objects if
    // there is none.
    BodyRecord* record = body.record_;
    if (!record) return;
    std::erase_if(actions_, [&](const Action& a) {
        if (a.chassis != record) return false;
        dynamics_.removeAction(a.action);
        return true;
    });
    for (auto& c : colliders_) {
        if (c->owner != record) continue;
        // Must run while owner is still set: unplace uses it to take the body out of the world.
        unplace(*c);
        c->owner = nullptr;
        c->dirty = pending_ = true;
    }
    if (record->rigid) {
        // Saved so that a body disabled and enabled again carries on at the same speed.
        body.velocity_ = toGlm(record->rigid->getLinearVelocity());
        body.angularVelocity_ = toGlm(record->rigid->getAngularVelocity());
        if (inWorld(record->rigid.get())) dynamics_.removeRigidBody(record->rigid.get());
    }
    body.simulation_ = nullptr;
    body.record_ = nullptr;
    std::erase_if(bodies_, [&](const auto& b) { return b.get() == record; });
    ownersStale_ = true;
}

void Simulation::add(Collider& collider) {
    auto record = std::make_unique<ColliderRecord>();
    record->id = nextId_++;
    record->collider = &collider;
    collider.simulation_ = this;
    collider.record_ = record.get();
    colliders_.push_back(std::move(record));
    pending_ = true;
}

void Simulation::remove(Collider& collider) {
    ColliderRecord* record = collider.record_;
    if (!record) return;
    // The record owns the shape, so Bullet has to let go of it before the erase below.
    unplace(*record);
    // Touching pairs hold ids, not pointers, and would otherwise outlast the record.
    dropPairsOf(record->id);
    collider.simulation_ = nullptr;
    collider.record_ = nullptr;
    std::erase_if(colliders_, [&](const auto& c) { return c.get() == record; });
}

void Simulation::colliderChanged(Collider& collider, bool reshape) {
    if (!collider.record_) return;
    collider.record_->dirty = pending_ = true;
    // Stays set until applied, so a later change that needs no new shape cannot cancel an earlier
    // one that does.
    collider.record_->reshape = collider.record_->reshape || reshape;
}

void Simulation::bodySettingsChanged(RigidBody& body) {
    BodyRecord* record = body.record_;
    if (!record) return;
    if (record->kinematic != body.kinematic_) {
        // Which pairs need testing depends on it: the body and its colliders go in again.
        record->kinematic = body.kinematic_;
        record->dirty = pending_ = true;
        // Only standalone colliders are marked by hand; those in the compound go back in with the
        // body's rebuild.
        for (auto& c : colliders_)
            if (c->owner == record && c->standalone) c->dirty = pending_ = true;
        return;
    }
    // A body that is dirty or not yet built gets its settings from rebuild.
    if (record->rigid && !record->dirty) applySettings(*record);
}

btRigidBody* Simulation::rigidOf(RigidBody& body) {
    if (!body.record_) return nullptr;
    // This can rebuild bodies and re-place colliders, not just fetch a pointer.
    if (body.record_->dirty || !body.record_->rigid) applyPendingChanges();
    return body.record_ ? body.record_->rigid.get() : nullptr;
}

void Simulation::addAction(RigidBody& chassis, btActionInterface& action) {
    if (!chassis.record_) return;
    // Adding the same action again moves it to the new chassis instead of having Bullet run it
    // twice per step.
    removeAction(action);
    actions_.push_back({chassis.record_, &action});
    dynamics_.addAction(&action);
}

void Simulation::removeAction(btActionInterface& action) {
    std::erase_if(actions_, [&](const Action& a) {
        if (a.action != &action) return false;
        dynamics_.removeAction(a.action);
        return true;
    });
}

void Simulation::onObjectDestroyed(Object& object) {
    // Colliders go first; otherwise removing the body would mark them for placing again just
    // before they are removed too.
    for (auto* c : object.getComponents<Collider>()) remove(*c);
    for (auto* b : object.getComponents<RigidBody>()) remove(*b);
}

void Simulation::dropPairsOf(std::uint64_t colliderId) {
    std::erase_if(touching_, [&](const TouchingPair& p) { return p.first == colliderId || p.second == colliderId; });
}

void Simulation::setLayerCollisionMatrix(const LayerCollisionMatrix& matrix) {
    if (matrix == matrix_) return;
    matrix_ = matrix;
    // Bullet asks the pair filter when an overlap begins, so pairs already cached would keep the
    // old answer. Taking everything out and adding it again makes it ask anew.
    for (auto& c : colliders_) c->dirty = pending_ = true;
    for (auto& b : bodies_) b->dirty = pending_ = true;
}

// ---- placing colliders and building bodies --------------------------------

BodyRecord* Simulation::findOwner(const ColliderRecord& record) const {
    // The walk starts at the collider's own object, so the nearest registered body wins; disabled
    // bodies have no simulation and are passed over.
    for (const Transform* t = &record.collider->transform(); t; t = t->parent())
        for (RigidBody* body : t->object().getComponents<RigidBody>())
            if (body->simulation_ == this) return body->record_;
    return nullptr;
}

// Takes the collider out of Bullet in whichever form it has, but keeps its built shape for place
// to use again. The record's owner must still be the one it was placed under.
void Simulation::unplace(ColliderRecord& record) {
    if (record.standalone) {
        if (inWorld(record.standalone.get())) dynamics_.removeCollisionObject(record.standalone.get());
        record.standalone.reset();
    }
    if (record.inCompound) {
        record.inCompound = false;
        // The compound still points at this shape: keep it out of Bullet until rebuilt.
        if (record.owner) {
            record.owner->dirty = pending_ = true;
            if (inWorld(record.owner->rigid.get())) dynamics_.removeRigidBody(record.owner->rigid.get());
        }
    }
}

void Simulation::place(ColliderRecord& record) {
    Collider& collider = *record.collider;
    // An empty mesh or one that failed to build has no shape and stays out of the world.
    if (!record.built.shape) return;
    const Pose objectPose = worldPose(collider.object());
    // Triggers stay apart because the no-response flag applies to a whole object, and triangle
    // meshes because Bullet does not support them as moving dynamic shapes.
    const bool intoCompound = record.owner && !record.trigger && collider.shape() != Collider::Shape::Mesh;
    if (intoCompound) {
        record.inCompound = true;
        // The pose as seen from the body: with no rotation, a body at x = 10 and a collider at x =
        // 12 give x = 2.
        record.relative = compose(inverse(worldPose(record.owner->body->object())), objectPose);
        record.owner->dirty = pending_ = true;
        // The body waits outside the world until rebuild gives it a compound that includes this
        // child.
        if (inWorld(record.owner->rigid.get())) dynamics_.removeRigidBody(record.owner->rigid.get());
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(record.built.shape.get());
    // The cast matters: participantOf reads the void pointer back as a Participant, whose address
    // within the record may differ from the record's own.
    object->setUserPointer(static_cast<Participant*>(&record));
    // An owned collider is moved along with its body before each step, which Bullet expects of
    // kinematic objects, not static ones.
    int flags = record.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (record.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (collider.shape() == Collider::Shape::Mesh) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    object->setCollisionFlags(flags);
    object->setActivationState(DISABLE_DEACTIVATION);
    const btTransform placed = compose(objectPose, centreOffset(collider, record.builtScale)).toBullet();
    object->setWorldTransform(placed);
    object->setInterpolationWorldTransform(placed);
    // Stored without the centre offset, as the later check for moves compares plain object poses.
    record.objectSeen = objectPose;
    // The groups are left wide open, since PairFilter decides about pairs.
    dynamics_.addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    record.standalone = std::move(object);
}

void Simulation::rebuild(BodyRecord& record) {
    RigidBody& body = *record.body;
    // The component's values serve the first build; after that the live rigid knows better.
    glm::vec3 velocity = body.velocity_, spin = body.angularVelocity_;
    if (record.rigid) {
        velocity = toGlm(record.rigid->getLinearVelocity());
        spin = toGlm(record.rigid->getAngularVelocity());
        if (inWorld(record.rigid.get())) dynamics_.removeRigidBody(record.rigid.get());
    }
    auto compound = std::make_unique<btCompoundShape>();
    record.children.clear();
    for (auto& c : colliders_) {
        if (c->owner != &record || !c->inCompound) continue;
        // The index must match both the children list and the order of addChildShape, because
        // colliderAt turns Bullet's child index back into a record with it.
        c->childIndex = static_cast<int>(record.children.size());
        record.children.push_back(c.get());
        compound->addChildShape(compose(c->relative, centreOffset(*c->collider, c->builtScale)).toBullet(),
                                c->built.shape.get());
    }
    const Pose pose = worldPose(body.object());
    // The rigid is created once and afterwards only given a new compound, so pointers handed out
    // by rigidOf survive a rebuild.
    if (!record.rigid) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound.get());
        record.rigid = std::make_unique<btRigidBody>(info);
        record.rigid->setUserPointer(static_cast<Participant*>(&record));
        // No gyroscopic term: frozen axes stay frozen and the arcade handling stays plain.
        record.rigid->setFlags(BT_DISABLE_WORLD_GRAVITY);
    } else {
        record.rigid->setCollisionShape(compound.get());
    }
    // The assignment frees the old compound, so the rigid must already point at the new one.
    record.compound = std::move(compound);
    record.rigid->setWorldTransform(pose.toBullet());
    // Setting both transforms keeps a kinematic body from deriving a velocity from the jump to
    // this pose.
    record.rigid->setInterpolationWorldTransform(pose.toBullet());
    record.objectSeen = pose;
    record.kinematic = body.kinematic_;
    applySettings(record);
    record.rigid->setLinearVelocity(record.kinematic ? btVector3(0, 0, 0) : toBullet(velocity));
    record.rigid->setAngularVelocity(record.kinematic ? btVector3(0, 0, 0) : toBullet(spin));
    record.rigid->clearForces();
    dynamics_.addRigidBody(record.rigid.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    record.dirty = false;
}

void Simulation::applySettings(BodyRecord& record) {
    RigidBody& body = *record.body;
    btRigidBody& rigid = *record.rigid;
    // Both flags are cleared because the body may just have switched between kinematic and
    // dynamic; other flags are kept.
    int flags =
        rigid.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (record.kinematic) {
        rigid.setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        // Bullet takes zero mass to mean an immovable body, so a dynamic one keeps at least a
        // trace.
        const float mass = std::max(body.mass_, 1e-4f);
        btVector3 inertia(0, 0, 0);
        // The fallback below is a solid ball's 0.4 * mass * r^2, which for r = 0.5 is 0.1 * mass.
        if (record.compound && record.compound->getNumChildShapes() > 0)
            record.compound->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a half-metre ball, for bodies without solid shapes
        rigid.setMassProps(mass, inertia);
    }
    rigid.setCollisionFlags(flags);  // after setMassProps, which marks massless bodies static
    const RigidBodyConstraints c = body.constraints_;
    using C = RigidBodyConstraints;
    const btVector3 linear = freeAxes(c, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
    const btVector3 angular = freeAxes(c, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ);
    rigid.setLinearFactor(linear);
    rigid.setAngularFactor(angular);
    // A newly frozen axis stops at once.
    rigid.setLinearVelocity(rigid.getLinearVelocity() * linear);
    rigid.setAngularVelocity(rigid.getAngularVelocity() * angular);
    rigid.setDamping(bulletDamping(body.drag_), bulletDamping(body.angularDrag_));
    const bool falls = body.useGravity_ && !record.kinematic;
    // The BT_DISABLE_WORLD_GRAVITY flag from rebuild stops addRigidBody from overwriting this
    // per-body value.
    rigid.setGravity(falls ? btVector3(0.0f, -gravity, 0.0f) : btVector3(0, 0, 0));
    // The world-space tensor is derived from the mass properties set above and would otherwise
    // stay out of date until the next step.
    rigid.updateInertiaTensor();
    // Bodies do not fall asleep, so changing a velocity or adding a force needs no wake-up call.
    rigid.setActivationState(DISABLE_DEACTIVATION);
}

void Simulation::applyPendingChanges() {
    // Ray casts call this many times a frame; the owner scan is needed only
    // when bodies came or went or something was reparented.
    if (ownersStale_ || hierarchySeen_ != world_.hierarchyVersion()) {
        for (auto& c : colliders_) {
            // Dirty colliders look up their owner in the loop further down.
            if (c->dirty) continue;
            const bool reparented = c->collider->transform().parent() != c->parentSeen;
            if ((ownersStale_ || reparented) && findOwner(*c) != c->owner) c->dirty = pending_ = true;
            c->parentSeen = c->collider->transform().parent();
        }
        ownersStale_ = false;
        hierarchySeen_ = world_.hierarchyVersion();
    }
    if (!pending_) return;
    for (auto& c : colliders_) {
        if (!c->dirty) continue;
        // The order matters: unplace dirties the old owner before findOwner replaces it, and place
        // dirties the new one. A collider moving from one body to another thus has both rebuilt in
        // the same call.
        unplace(*c);
        c->owner = findOwner(*c);
        c->parentSeen = c->collider->transform().parent();
        c->trigger = c->collider->trigger_;
        const glm::vec3 scale = c->collider->transform().lossyScale();
        // Moving a collider to another body or toggling its trigger reuses the shape, which spares
        // meshes a new tree.
        if (c->reshape || scale != c->builtScale) {
            c->builtScale = scale;
            try {
                c->built = buildShape(*c->collider, scale);
            } catch (const std::exception& failure) {
                // The collider carries on without a shape, and as reshape is cleared below, the
                // error is not repeated until it is reshaped or rescaled.
                c->built = {};
                log::error(std::string("collider on ") + c->collider->object().name() + ": " + failure.what());
            }
            c->reshape = false;
        }
        place(*c);
        c->dirty = false;
    }
    // Bodies come after the colliders, whose placing marks owners dirty and fixes the relative
    // poses the compounds are built from.
    for (auto& b : bodies_)
        if (b->dirty) rebuild(*b);
    // Cleared last, since unplace and place set it again along the way.
    pending_ = false;
}

// The child index counts only for bodies; a standalone collider is found from its object alone. An
// index outside the last built compound gives nullptr.
ColliderRecord* Simulation::colliderAt(const btCollisionObject* object, int childIndex) const {
    const Participant* p = participantOf(object);
    if (!p) return nullptr;
    if (!p->isBody) return const_cast<ColliderRecord*>(static_cast<const ColliderRecord*>(p));
    const auto* body = static_cast<const BodyRecord*>(p);
    if (childIndex < 0 || childIndex >= static_cast<int>(body->children.size())) return nullptr;
    return body->children[static_cast<std::size_t>(childIndex)];
}

// ---- stepping --------------------------------------------------------------

void Simulation::onSimulate(float step) {
    // Only marks colliders dirty, so it has to come before the changes are applied.
    rescaleChangedColliders();
    applyPendingChanges();
    writeMovedObjectsIntoBullet();
    // With zero substeps allowed, Bullet advances by exactly the given step instead of saving up
    // time for its own fixed one.
    dynamics_.stepSimulation(step, 0);
    writeBodiesBackToObjects();
    raiseEvents();
}

// Only transforms whose world matrix was redone since the last look can have moved or rescaled.
bool Simulation::unchangedSince(std::uint64_t& checkedAt, const Transform& transform) {
    // Asking also records the version, so a change is reported once per counter. Scale and pose
    // checks keep separate counters; with a shared one, the first check would hide the change from
    // the second.
    const std::uint64_t version = transform.worldVersion();
    if (version == checkedAt) return true;
    checkedAt = version;
    return false;
}

void Simulation::rescaleChangedColliders() {
    for (auto& c : colliders_) {
        // The dirty test comes first, leaving the counter alone: applyPendingChanges reads the
        // scale of those colliders anyway.
        if (c->dirty || unchangedSince(c->scaleCheckedAt, c->collider->transform())) continue;
        if (c->collider->transform().lossyScale() != c->builtScale) c->dirty = pending_ = true;
    }
}

// Game code moved these objects since the last step (or they ride on a moved parent).
void Simulation::writeMovedObjectsIntoBullet() {
    for (auto& b : bodies_) {
        btRigidBody* rigid = b->rigid.get();
        if (!inWorld(rigid)) continue;
        const Pose pose = worldPose(b->body->object());
        // objectSeen is refreshed after each write-back, so Bullet's own motion does not come back
        // here as a move.
        if (pose != b->objectSeen) {
            rigid->setWorldTransform(pose.toBullet());
            // Kinematic bodies get their velocity from the move; the others are teleported.
            if (!b->kinematic) rigid->setInterpolationWorldTransform(pose.toBullet());
            b->objectSeen = pose;
        }
        // Kept now because the step replaces it with the velocity after contacts.
        b->velocityBeforeStep = toGlm(rigid->getLinearVelocity());
    }
    for (auto& c : colliders_) {
        if (c->standalone) {
            if (unchangedSince(c->poseCheckedAt, c->collider->transform())) continue;
            const Pose pose = worldPose(c->collider->object());
            if (pose == c->objectSeen) continue;
            c->standalone->setWorldTransform(compose(pose, centreOffset(*c->collider, c->builtScale)).toBullet());
            c->objectSeen = pose;
        } else if (c->inCompound && &c->collider->object() != &c->owner->body->object()) {
            // A child object can move within its body. When the whole body moved, the relative
            // pose stays the same and nothing is done.
            const Pose relative =
                compose(inverse(worldPose(c->owner->body->object())), worldPose(c->collider->object()));
            if (relative == c->relative) continue;
            c->relative = relative;
            // Shifts the child in place, so the body need not leave the world and be rebuilt.
            c->owner->compound->updateChildTransform(
                c->childIndex, compose(relative, centreOffset(*c->collider, c->builtScale)).toBullet());
        }
    }
}

void Simulation::writeBodiesBackToObjects() {
    for (auto& b : bodies_) {
        // Kinematic bodies follow their objects, so writing them back would reverse that
        // direction.
        if (b->kinematic || !inWorld(b->rigid.get())) continue;
        const Pose pose = toPose(b->rigid->getWorldTransform());
        Transform& transform = b->body->object().transform();
        transform.setPositionAndRotation(pose.position, pose.rotation);
        // What the transform reads back, so that only real moves count as moves.
        b->objectSeen = worldPose(b->body->object());
    }
}

}  // namespace engine::physics
