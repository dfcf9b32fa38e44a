#include "tests/physics/physics_scene.h"

namespace physics_test {
namespace {

using engine::layers::Car;
using engine::layers::Default;
using engine::layers::Ground;
using engine::layers::Obstacle;

TEST(LayerCollisionMatrix, EveryLayerMeetsEveryLayerUntilToldAndBothWaysAfter) {
    engine::LayerCollisionMatrix matrix;
    EXPECT_TRUE(matrix.meet(Car, Ground));
    EXPECT_EQ(matrix.layersMeeting(Car), engine::layers::Everything);

    matrix.setMeet(Car, Ground, false);
    EXPECT_FALSE(matrix.meet(Car, Ground));
    EXPECT_FALSE(matrix.meet(Ground, Car)) << "symmetric";
    EXPECT_TRUE(matrix.meet(Car, Car));
    EXPECT_FALSE(matrix.meetAny(engine::layers::mask(Car), engine::layers::mask(Ground)));
    // Default still meets Ground, and one such pair is enough although Car and Ground are apart.
    EXPECT_TRUE(matrix.meetAny(engine::layers::mask(Car) | engine::layers::mask(Default), engine::layers::mask(Ground)))
        << "a compound meets by any of its layers";

    matrix.setMeet(Car, 40, false);  // no such layer: nothing changes, nothing breaks
    // The answer for a layer that does not exist is no, even though real layers meet by default;
    // likewise layer -1 gets an empty mask.
    EXPECT_FALSE(matrix.meet(Car, 40));
    EXPECT_EQ(matrix.layersMeeting(-1), 0u);
}

// One row of the test: whether the two layers meet, what kind of gate it is, the calls the car
// must receive in order, and whether it gets through.
struct MeetCase {
    const char* name;
    bool meet;
    bool gateIsTrigger;
    std::vector<std::string> carHeard;
    bool carPasses;
};

class PhysicsLayerMatrix : public PhysicsScene, public ::testing::WithParamInterface<MeetCase> {};

// A weightless car flies along +Z through a gate on the Obstacle layer.
TEST_P(PhysicsLayerMatrix, CollidersMeetOnlyWhenTheirLayersDo) {
    const MeetCase& c = GetParam();
    engine::LayerCollisionMatrix matrix;
    matrix.setMeet(Car, Obstacle, c.meet);
    engine::physics::setLayerCollisionMatrix(matrix);

    engine::Object& gate = box("Gate", {0, 1, 0}, {4, 4, 1});
    gate.setLayer(Obstacle);
    gate.getComponent<engine::Collider>()->setTrigger(c.gateIsTrigger);
    auto& gateLog = gate.addComponent<EventLog>();
    engine::Object& car = box("Car", {0, 1, -6});
    car.setLayer(Car);
    auto& rb = body(car);
    rb.setUseGravity(false);
    rb.setVelocity({0, 0, 10});
    auto& carLog = car.addComponent<EventLog>();
    world.frames(150);

    EXPECT_EQ(carLog.calls, c.carHeard);
    EXPECT_EQ(gateLog.calls.size(), c.carHeard.size()) << "the gate hears as much as the car";
    EXPECT_EQ(car.transform().position().z > 8.0f, c.carPasses) << "z " << car.transform().position().z;
}

INSTANTIATE_TEST_SUITE_P(
    , PhysicsLayerMatrix,
    ::testing::Values(MeetCase{"TriggerOnAMatchedLayer", true, true, {"enter Gate", "exit Gate"}, true},
                      MeetCase{"TriggerOnAnUnmatchedLayer", false, true, {}, true},
                      MeetCase{"SolidOnAMatchedLayer", true, false, {"hit Gate"}, false},
                      MeetCase{"SolidOnAnUnmatchedLayer", false, false, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, AMatrixChangeReachesCollidersAlreadyTouching) {
    engine::Object& zone = box("Zone", {0, 1, 0}, {4, 4, 4});
    zone.setLayer(Ground);
    zone.getComponent<engine::Collider>()->setTrigger(true);
    engine::Object& car = box("Car", {0, 1, 0});
    car.setLayer(Car);
    body(car).setUseGravity(false);
    auto& carLog = car.addComponent<EventLog>();
    world.frames(3);
    ASSERT_EQ(carLog.calls, (std::vector<std::string>{"enter Zone"}));

    engine::LayerCollisionMatrix apart;
    apart.setMeet(Car, Ground, false);
    engine::physics::setLayerCollisionMatrix(apart);
    world.frames(3);
    engine::physics::setLayerCollisionMatrix({});
    world.frames(3);
    EXPECT_EQ(carLog.calls, (std::vector<std::string>{"enter Zone", "exit Zone", "enter Zone"}));
    EXPECT_TRUE(engine::physics::layerCollisionMatrix().meet(Car, Ground));
}

// Static colliders are looked at again only when their world matrix was redone:
// moving or scaling a parent must still reach them.
TEST_F(PhysicsScene, StaticCollidersFollowTheirParentsMovesAndScale) {
    engine::Object& track = world.createObject("Track");
    engine::Object& gate = box("Gate", {0, 1, 10}, {2, 2, 2});
    gate.transform().setParent(&track.transform());
    gate.getComponent<engine::Collider>()->setTrigger(true);
    engine::Object& car = box("Car", {0, 1, 0});
    body(car).setUseGravity(false);
    auto& carLog = car.addComponent<EventLog>();
    world.frames(3);
    ASSERT_TRUE(carLog.calls.empty());

    track.transform().setPosition({0, 0, -10});
    world.frames(3);
    EXPECT_EQ(carLog.calls, (std::vector<std::string>{"enter Gate"})) << "moved onto the car with its parent";

    track.transform().setPosition({0, 0, -30});  // the gate 20 m behind the car
    world.frames(3);
    track.transform().setLocalScale(glm::vec3(3.0f));  // three times as far from the track's origin, and as large
    world.frames(3);
    EXPECT_EQ(carLog.calls, (std::vector<std::string>{"enter Gate", "exit Gate", "enter Gate"}));
}

}  // namespace
}  // namespace physics_test
