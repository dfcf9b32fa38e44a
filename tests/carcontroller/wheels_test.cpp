// The raycast wheels: what they stand on, teleports, and how the pivots follow.
#include "tests/carcontroller/car_rig.h"

namespace carcontrol_test {
namespace {

TEST_F(CarRig, StandsOnItsFourWheelsWithTheBodyClearOfTheRoad) {
    placeCar();
    EXPECT_EQ(parts.car->wheelsOnGround(), 4);
    // Tyres of 0.4 m below wheel centres 0.1 m under the origin, less the sag of
    // the springs.
    EXPECT_NEAR(position().y, 0.5f, 0.1f);
    EXPECT_GT(parts.car->transform().up().y, 0.999f);
}

TEST_F(CarRig, WheelRaysIgnoreATriggerLyingOnTheRoad) {
    placeCar();
    const float plainHeight = position().y;
    // A finish-line-like trigger slab on the road layer, half a metre thick,
    // under a second car.
    engine::Object& slab = box("Slab", {8.0f, 0.25f, 50.0f}, {6.0f, 0.5f, 8.0f});
    slab.setLayer(engine::layers::Road);
    slab.getComponent<engine::BoxCollider>()->setTrigger(true);
    engine::Object& other = world.createObject("Car On Slab");
    other.transform().setPosition({8.0f, 0.5f, 50.0f});
    carcontrol::PhysicsCarParts onSlab = carcontrol::buildPhysicsCar(other);
    world.frames(50);
    EXPECT_EQ(onSlab.car->wheelsOnGround(), 4);
    EXPECT_NEAR(other.transform().position().y, plainHeight, 0.02f);

    // The same slab made solid carries the car on top of it: the rays do see the
    // road layer.
    slab.getComponent<engine::BoxCollider>()->setTrigger(false);
    other.transform().setPosition({8.0f, 1.2f, 50.0f});
    world.frames(50);
    EXPECT_NEAR(other.transform().position().y, plainHeight + 0.5f, 0.05f);
}

TEST_F(CarRig, ATeleportedCarRestsOnItsWheelsWithinASecond) {
    placeCar();
    drive(1.0f, 0.6f);
    world.frames(steps(4.0f));
    // Tipped and spinning, then put back as a respawn does.
    parts.body->setAngularVelocity({3.0f, 1.0f, 2.0f});
    world.frames(10);
    parts.control->takeControl();
    parts.car->transform().setPositionAndRotation({0.0f, 1.5f, 200.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    parts.body->setVelocity(glm::vec3(0.0f));
    parts.body->setAngularVelocity(glm::vec3(0.0f));
    world.frames(steps(1.0f));
    EXPECT_EQ(parts.car->wheelsOnGround(), 4);
    EXPECT_NEAR(position().y, 0.5f, 0.1f);
    EXPECT_LT(glm::length(parts.body->velocity()), 0.3f);
    EXPECT_GT(parts.car->transform().up().y, 0.995f);
    // The lane offset is taken afresh from where the car was put.
    EXPECT_NEAR(parts.car->lateralOffset(), 0.0f, 0.05f);
}

TEST_F(CarRig, PivotsRideTheSuspensionAndSpinWithTheRoad) {
    placeCar();
    engine::Object& frontLeft = *parts.pivots[0];
    // At rest the springs carry the car: the wheel rides a little above its rest
    // place.
    EXPECT_GT(frontLeft.transform().localPosition().y, -0.1f);
    EXPECT_NEAR(frontLeft.transform().localPosition().x, -0.95f, 1e-4f);
    drive(1.0f);
    world.frames(steps(1.0f));
    const glm::quat before = frontLeft.transform().localRotation();
    world.frames(3);
    EXPECT_LT(std::abs(glm::dot(before, frontLeft.transform().localRotation())), 0.9999f);

    // Steering to the right turns the front pivots to the right, not the rear
    // ones.
    drive(1.0f, 1.0f);
    world.frames(10);
    const glm::vec3 axle = frontLeft.transform().localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    EXPECT_LT(axle.z,
              -0.05f);  // the axle's right end swings back as the wheel points right
    const glm::vec3 rearAxle = parts.pivots[2]->transform().localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(rearAxle.z, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace carcontrol_test
