/*
 * Replays a stretch of a race in bare Bullet, so that its cost can be timed apart from the game's.
 * The recording runs the world on, notes the poses, then builds Bullet objects from the colliders,
 * after which the world is no longer needed. Each later step uses up one of the current frame's
 * physics steps and, when none is left, moves the bodies to the next recorded frame, going round
 * to the first after the last. Poses and bodies are matched by list position alone, so both must
 * keep the same order.
 */
#pragma once
// The floor of a race frame: Bullet alone, set up with the race's solid bodies
// and the road's internal-edge fix, and stepped with the cars put where the
// race had them. A benchmark may use Bullet directly; the game may not.
// Triggers are left out: raw Bullet needs none of them to step.
#include <algorithm>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletDynamicsCommon.h>

#include "platform/engine.h"
#include "platform/engine/physics.h"

namespace bench {

class RawBulletFloor {
public:
    // Races `frames` more frames of the world, writing down every body's pose
    // after each and the physics steps each frame took, then copies the bodies.
    static std::unique_ptr<RawBulletFloor> record(engine::World& world, int frames) {
        auto floor = std::unique_ptr<RawBulletFloor>(new RawBulletFloor);
        std::vector<engine::RigidBody*> bodies = world.findAll<engine::RigidBody>();
        std::vector<engine::Ref<engine::RigidBody>> watched(bodies.begin(), bodies.end());
        auto& counter = world.createObject("Step Counter").addComponent<StepCounter>();
        world.frame(1 / 60.f);  // the counter starts
        for (int i = 0; i < frames; ++i) {
            counter.steps = 0;
            world.frame(1 / 60.f);
            Frame frame{{}, counter.steps};
            for (const auto& body : watched) {
                // A missing body repeats its pose from the frame before, or a default one in the
                // first frame, so the list keeps one entry per body. The poses already written
                // give the index: with two in the list, entry 2 is read for the third body.
                if (const engine::RigidBody* b = body.ptr())
                    frame.poses.push_back(
                        {b->transform().position(), b->transform().rotation(), b->velocity(), b->angularVelocity()});
                else
                    frame.poses.push_back(floor->frames_.empty() ? Pose{}
                                                                 : floor->frames_.back().poses[frame.poses.size()]);
            }
            floor->frames_.push_back(std::move(frame));
        }
        // Colliders without a body are copied where they stand now, after the last frame, and do
        // not move again.
        for (engine::Collider* c : world.findAll<engine::Collider>())
            if (c->isActiveAndEnabled() && !c->isTrigger() && !c->attachedRigidBody()) floor->addStatic(*c);
        for (engine::RigidBody* b : bodies) floor->addBody(*b);
        // The bodies were copied as they stood after the last frame, so they are put back to the
        // first. This needs frames to be at least 1.
        floor->apply(floor->frames_.front());
        floor->stepsLeft_ = floor->frames_.front().steps;
        return floor;
    }

    // The bodies are declared after the world and so are destroyed before it; taken out first,
    // they leave it no dangling pointers. Going from the end, a removal cannot shift an object not
    // yet visited.
    ~RawBulletFloor() {
        for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
            world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
    }

    // One physics step, as the race took it at this point.
    void step() {
        // A frame may have taken no physics step, so such frames are passed over: with steps 1, 0,
        // 1 the second call goes from frame 0 to frame 2. The guard ends the search when no frame
        // has any.
        for (std::size_t guard = 0; stepsLeft_ == 0 && guard <= frames_.size(); ++guard) {
            cursor_ = (cursor_ + 1) % frames_.size();
            apply(frames_[cursor_]);
            stepsLeft_ = frames_[cursor_].steps;
        }
        if (stepsLeft_ > 0) --stepsLeft_;
        gContactAddedCallback = &correctSeam;
        // With 0 substeps Bullet takes exactly one step of the given length and keeps no
        // remainder.
        world_.stepSimulation(engine::Time::fixedDeltaTime, 0);
    }

    // Some body rests on something: the copy is a race, not bodies in the void.
    bool touching() const {
        for (int i = 0; i < dispatcher_.getNumManifolds(); ++i)
            if (dispatcher_.getManifoldByIndexInternal(i)->getNumContacts() > 0) return true;
        return false;
    }

private:
    struct StepCounter : engine::Component {
        int steps = 0;
        void onPhysicsStep() override { ++steps; }
    };
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 velocity{0.0f}, spin{0.0f};
    };
    struct Frame {
        std::vector<Pose> poses;  // one per body, in body order
        int steps = 0;
    };
    // Bullet reads the vertices and indices in place and keeps a pointer to the seams, so none of
    // them may move or grow once the shape is built.
    struct Mesh {
        std::vector<btScalar> vertices;
        std::vector<int> indices;
        std::unique_ptr<btTriangleIndexVertexArray> arrays;
        btTriangleInfoMap seams;
    };

    RawBulletFloor() { world_.setGravity(btVector3(0.0f, -engine::physics::gravity, 0.0f)); }

    static btVector3 bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
    static btTransform bt(const glm::vec3& p, const glm::quat& r) {
        return btTransform(btQuaternion(r.x, r.y, r.z, r.w), bt(p));
    }

    // Bullet calls this for new contacts of objects with the custom material flag, which
    // addStatic() gives to meshes alone. The utility wants the triangle's side first, hence the
    // swapped order.
    static bool correctSeam(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                            const btCollisionObjectWrapper* second, int part, int index) {
        if (second->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
            btAdjustInternalEdgeContacts(point, second, first, part, index);
        return false;
    }

    // The collider's shape at its object's scale, centred on the collider's centre.
    btCollisionShape* shapeOf(const engine::Collider& c) {
        const glm::vec3 scale = c.transform().lossyScale();
        std::unique_ptr<btCollisionShape> shape;
        switch (c.shape()) {
            case engine::Collider::Shape::Box:
                // Bullet takes half extents: size 2, 1, 4 at scale 1, 2, 1 gives 1, 1, 2. A
                // mirrored scale would make them negative without abs.
                shape = std::make_unique<btBoxShape>(
                    bt(glm::abs(static_cast<const engine::BoxCollider&>(c).size() * scale) * 0.5f));
                break;
            case engine::Collider::Shape::Sphere:
                shape = std::make_unique<btSphereShape>(static_cast<const engine::SphereCollider&>(c).radius() *
                                                        std::max({scale.x, scale.y, scale.z}));
                break;
            case engine::Collider::Shape::Capsule: {
                const auto& capsule = static_cast<const engine::CapsuleCollider&>(c);
                const float radius = capsule.radius() * std::max({scale.x, scale.y, scale.z});
                // Bullet's height runs between the centres of the caps: height 2 and radius 0.5
                // leave 1. A capsule shorter than its two caps becomes a sphere.
                shape =
                    std::make_unique<btCapsuleShape>(radius, std::max(0.0f, capsule.height() * scale.y - 2 * radius));
                break;
            }
            case engine::Collider::Shape::Mesh: {
                const auto& source = static_cast<const engine::MeshCollider&>(c).mesh();
                if (!source || source->indices.size() < 3) return nullptr;
                auto mesh = std::make_unique<Mesh>();
                for (const glm::vec3& v : source->vertices)
                    mesh->vertices.insert(mesh->vertices.end(), {v.x * scale.x, v.y * scale.y, v.z * scale.z});
                for (std::uint32_t i : source->indices) mesh->indices.push_back(static_cast<int>(i));
                mesh->arrays = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(mesh->indices.size() / 3), mesh->indices.data(), 3 * static_cast<int>(sizeof(int)),
                    static_cast<int>(source->vertices.size()), mesh->vertices.data(),
                    3 * static_cast<int>(sizeof(btScalar)));
                auto triangles = std::make_unique<btBvhTriangleMeshShape>(mesh->arrays.get(), true);
                // Fills the seams and ties them to the shape, where the correction in
                // correctSeam() looks them up.
                btGenerateInternalEdgeInfo(triangles.get(), &mesh->seams);
                shape = std::move(triangles);
                meshes_.push_back(std::move(mesh));
                break;
            }
        }
        shapes_.push_back(std::move(shape));
        return shapes_.back().get();
    }

    // Where the collider's shape sits in the world.
    static btTransform placeOf(const engine::Collider& c) {
        const engine::Transform& t = c.transform();
        return bt(t.position() + t.rotation() * (c.center() * t.lossyScale()), t.rotation());
    }

    void addStatic(const engine::Collider& c) {
        btCollisionShape* shape = shapeOf(c);
        if (!shape) return;
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape);
        object->setWorldTransform(placeOf(c));
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (c.shape() == engine::Collider::Shape::Mesh) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        object->setCollisionFlags(flags);
        // Static objects are not paired with each other, only with the rest.
        world_.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        statics_.push_back(std::move(object));
    }

    void addBody(engine::RigidBody& body) {
        const btTransform bodyPlace = bt(body.transform().position(), body.transform().rotation());
        auto compound = std::make_unique<btCompoundShape>();
        // A body's colliders become children of one compound, placed relative to the body: body at
        // z 10, collider at z 12, child at z 2. Meshes are left out, as Bullet's triangle mesh
        // shape is for objects that do not move.
        for (engine::Collider* c : body.object().getComponentsInChildren<engine::Collider>())
            if (c->isActiveAndEnabled() && !c->isTrigger() && c->shape() != engine::Collider::Shape::Mesh &&
                c->attachedRigidBody() == &body)
                if (btCollisionShape* shape = shapeOf(*c))
                    compound->addChildShape(bodyPlace.inverse() * placeOf(*c), shape);
        using C = engine::RigidBodyConstraints;
        const auto freeAxes = [&](C x, C y, C z) {
            // Bullet's factors are 1 for free and 0 for held, so freezing rotation X and Z gives
            // 0, 1, 0.
            const C set = body.constraints();
            return btVector3(has(set, x) ? 0.0f : 1.0f, has(set, y) ? 0.0f : 1.0f, has(set, z) ? 0.0f : 1.0f);
        };
        const float mass = body.isKinematic() ? 0.0f : body.mass();
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f && compound->getNumChildShapes() > 0) compound->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
        auto rigid = std::make_unique<btRigidBody>(info);
        rigid->setWorldTransform(bodyPlace);
        if (body.isKinematic())
            rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid->setLinearFactor(freeAxes(C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
        rigid->setAngularFactor(freeAxes(C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
        // No body may fall asleep, or resting ones would drop out of the timed work.
        rigid->setActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(rigid.get());
        // Adding a body gives it the world's gravity, so this has to come after.
        if (!body.useGravity()) rigid->setGravity(btVector3(0, 0, 0));
        compounds_.push_back(std::move(compound));
        bodies_.push_back(std::move(rigid));
    }

    void apply(const Frame& frame) {
        for (std::size_t i = 0; i < bodies_.size() && i < frame.poses.size(); ++i) {
            btRigidBody& rigid = *bodies_[i];
            const Pose& pose = frame.poses[i];
            rigid.setWorldTransform(bt(pose.position, pose.rotation));
            // Bullet works out a kinematic body's velocity from the gap between these two
            // transforms; setting both keeps the jump to a new pose from counting as speed.
            rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
            rigid.setLinearVelocity(bt(pose.velocity));
            rigid.setAngularVelocity(bt(pose.spin));
        }
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<std::unique_ptr<Mesh>> meshes_;  // before the shapes that point into them
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCompoundShape>> compounds_;
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<Frame> frames_;
    // The frame whose poses were applied last; stepsLeft_ counts its physics steps still to be
    // taken.
    std::size_t cursor_ = 0;
    int stepsLeft_ = 0;
};

}  // namespace bench
