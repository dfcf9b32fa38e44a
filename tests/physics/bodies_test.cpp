#include <algorithm>
#include <cmath>

#include "tests/physics/physics_scene.h"
#include "tests/support/test_world.h"

namespace physics_test {
namespace {

using engine::RigidBodyConstraints;

class PhysicsBodies : public PhysicsScene {};

TEST_F(PhysicsBodies, BoxDroppedOnRoadComesToRestOnIt) {
    road(flatRoad());
    engine::Object& crate = box("Crate", {0, 3, 0});
    crate.transform().setEulerAngles({20, 0, 10});  // lands on an edge, tumbles, settles
    body(crate);
    auto& log = crate.addComponent<EventLog>();

    world.frames(200);

    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    EXPECT_LT(glm::length(crate.getComponent<engine::RigidBody>()->velocity()), 0.05f);
    const glm::mat3 axes = glm::mat3_cast(crate.transform().rotation());
    float bestAxis = 0.0f;
    for (int i = 0; i < 3; ++i) bestAxis = std::max(bestAxis, std::fabs(axes[i].y));
    EXPECT_GT(bestAxis, 0.9998f) << "a resting box lies on a face";
    ASSERT_FALSE(log.calls.empty());
    EXPECT_EQ(log.calls.front(), "hit Road");
}

TEST_F(PhysicsBodies, SameInputsGiveTheSameMotion) {
    auto run = [] {
        testsupport::TestWorld w{engine::Time::fixedDeltaTime};
        engine::Object& r = w.createObject("Road");
        r.addComponent<engine::MeshCollider>().setMesh(flatRoad());
        engine::Object& crate = w.createObject("Crate");
        crate.transform().setPosition({0.3f, 2, 0});
        crate.transform().setEulerAngles({35, 10, 25});
        crate.addComponent<engine::BoxCollider>().setSize({1, 0.5f, 2});
        crate.addComponent<engine::RigidBody>().addForce({3, 0, 8}, engine::ForceMode::Impulse);
        w.frames(150);
        return std::make_pair(crate.transform().position(), crate.transform().rotation());
    };
    const auto first = run();
    const auto second = run();
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
}

TEST_F(PhysicsBodies, FrozenRotationStaysFrozenUnderTorque) {
    engine::Object& car = box("Car", {0, 5, 0}, {2, 1, 4});
    auto& rb = body(car, 100.0f);
    rb.setUseGravity(false);
    const auto frozen = RigidBodyConstraints::FreezeRotationX | RigidBodyConstraints::FreezeRotationZ;
    rb.setConstraints(frozen);
    world.frames(1);
    rb.addTorque({5000, 300, 5000}, engine::ForceMode::Impulse);
    for (int i = 0; i < 50; ++i) {
        rb.addTorque({2000, 0, -2000});
        world.frames(1);
    }
    EXPECT_NEAR(glm::dot(car.transform().up(), glm::vec3(0, 1, 0)), 1.0f, 1e-4f) << "no pitch and no roll";
    EXPECT_GT(glm::length(car.transform().forward() - glm::vec3(0, 0, 1)), 0.1f) << "yaw stays free";

    // The crash saves the set, frees the body, and restores the set later.
    const RigidBodyConstraints saved = rb.constraints();
    rb.setConstraints(RigidBodyConstraints::None);
    rb.addTorque({5000, 0, 0}, engine::ForceMode::Impulse);
    world.frames(5);
    EXPECT_LT(glm::dot(car.transform().up(), glm::vec3(0, 1, 0)), 0.999f) << "a free body pitches";
    rb.setConstraints(saved);
    EXPECT_EQ(rb.constraints(), frozen);
    EXPECT_NEAR(rb.angularVelocity().x, 0.0f, 1e-6f) << "a newly frozen axis stops at once";
}

TEST_F(PhysicsBodies, ImpulseChangesVelocityByImpulseOverMass) {
    engine::Object& crate = box("Crate", {0, 5, 0});
    auto& rb = body(crate, 4.0f);
    rb.setUseGravity(false);
    rb.addForce({8, 0, 0}, engine::ForceMode::Impulse);
    EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-5f);
    world.frames(50);  // one second
    EXPECT_NEAR(crate.transform().position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(crate.transform().position().y, 5.0f, 1e-5f) << "gravity off";
}

// The car body rides under its root; the crash detaches it and the reset puts it back.
TEST_F(PhysicsBodies, DetachAndReattachKeepTheWorldPose) {
    road(flatRoad());
    engine::Object& root = world.createObject("Root");
    root.transform().setPosition({2, 0, 5});
    root.transform().setEulerAngles({0, 30, 0});
    engine::Object& car = box("Body", {0, 0, 0}, {2, 1, 4});
    car.transform().setParent(&root.transform(), false);
    car.transform().setLocalPosition({0, 0.5f, 0});
    body(car, 50.0f);
    world.frames(30);  // settled on the road

    const glm::vec3 before = car.transform().position();
    const glm::quat rotationBefore = car.transform().rotation();
    EXPECT_NEAR(before.x, 2.0f, 0.01f);
    EXPECT_NEAR(before.y, 0.5f, 0.02f);

    car.transform().setParent(nullptr);
    world.frames(10);
    EXPECT_LT(glm::length(car.transform().position() - before), 0.01f);
    EXPECT_GT(glm::dot(car.transform().rotation(), rotationBefore), 0.9999f);

    car.transform().setParent(&root.transform());
    world.frames(10);
    EXPECT_LT(glm::length(car.transform().position() - before), 0.01f);
    EXPECT_NEAR(car.transform().localPosition().x, 0.0f, 0.01f);

    // Moving the root carries the body along: the scene's pose goes into the simulation.
    root.transform().setPosition({2, 0, 25});
    world.frames(2);
    EXPECT_NEAR(car.transform().position().z, 25.0f, 0.05f);
    EXPECT_NEAR(car.transform().position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace physics_test
