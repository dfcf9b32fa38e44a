#include "tests/physics/physics_scene.h"

namespace physics_test {
namespace {

class PhysicsLifecycle : public PhysicsScene {};

TEST_F(PhysicsLifecycle, DeactivatedColliderLeavesTheWorldAndComesBack) {
    road(flatRoad());
    engine::Object& stand = box("Stand", {0, 0.5f, 0});
    engine::Object& crate = box("Crate", {0, 1.5f, 0});
    body(crate);
    world.frames(20);
    EXPECT_NEAR(crate.transform().position().y, 1.5f, 0.05f) << "resting on the stand";

    stand.setActive(false);
    world.frames(50);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "fell to the road";
    EXPECT_FALSE(
        engine::raycast({3, 5, 0}, {-1, 0, 0}, 10.0f, engine::layers::mask(engine::layers::Default)).has_value());

    stand.transform().setPosition({3, 0.5f, 0});
    stand.setActive(true);
    const auto hit = engine::raycast({3, 5, 0}, {0, -1, 0}, 10.0f, engine::layers::mask(engine::layers::Default));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object().name(), "Stand");
}

// Hooks that deactivate or destroy what they touch must leave no call on a freed object.
TEST_F(PhysicsLifecycle, HooksMayDeactivateAndDestroyWhatTheyTouch) {
    engine::Object& shards = box("Shards", {0, 1, 0}, {4, 4, 1});
    shards.getComponent<engine::Collider>()->setTrigger(true);
    auto& shardsLog = shards.addComponent<EventLog>();
    shardsLog.onEnter = [&](engine::Collider&) { shards.setActive(false); };

    engine::Object& gate = box("Gate", {0, 1, 10}, {4, 4, 1});
    gate.getComponent<engine::Collider>()->setTrigger(true);
    auto& gateLog = gate.addComponent<EventLog>();
    gateLog.onEnter = [&](engine::Collider& other) { engine::destroy(other.object()); };

    for (float x : {0.0f, 0.5f}) {  // two cars side by side hit both at once
        engine::Object& car = box("Car", {x, 1, -3});
        auto& rb = body(car);
        rb.setUseGravity(false);
        rb.setVelocity({0, 0, 10});
        car.addComponent<EventLog>();
    }
    world.frames(200);

    EXPECT_FALSE(shards.activeInHierarchy());
    EXPECT_EQ(shardsLog.calls, (std::vector<std::string>{"enter Car"})) << "no more calls once deactivated";
    EXPECT_EQ(world.findByName("Car"), nullptr) << "both cars destroyed at the gate";
    EXPECT_EQ(gateLog.calls, (std::vector<std::string>{"enter Car", "enter Car"})) << "no exit from a destroyed car";
}

TEST_F(PhysicsLifecycle, WorldEndsWithBodiesInsideTriggers) {
    // A world of its own, because the fixture's cannot be ended in mid-test. Neither sphere is
    // moved, so they overlap from the start.
    auto w = std::make_unique<engine::World>();
    engine::Object& zone = w->createObject("Zone");
    zone.addComponent<engine::SphereCollider>().setTrigger(true);
    engine::Object& ball = w->createObject("Ball");
    ball.addComponent<engine::SphereCollider>();
    ball.addComponent<engine::RigidBody>().setUseGravity(false);
    for (int i = 0; i < 3; ++i) w->frame(engine::Time::fixedDeltaTime);
    w.reset();  // no crash, no leak: sanitizers watch
    SUCCEED();
}

}  // namespace
}  // namespace physics_test
