#include "tests/physics/physics_scene.h"

namespace physics_test {
namespace {

class PhysicsTriggers : public PhysicsScene {
protected:
    // A weightless car body flying along +Z at 10 m/s, with its collider on a
    // child object as on the game's cars.
    engine::Object& flyingCar(EventLog*& bodyLog, EventLog*& shellLog) {
        // The body sits on the car and the box on its shell. The car's centre starts at z -6 and
        // the shell's front at -5.5, which leaves 5 m to the near face, at z -0.5, of the
        // obstacles used here.
        engine::Object& car = world.createObject("Car");
        car.transform().setPosition({0, 1, -6});
        auto& rb = body(car);
        rb.setUseGravity(false);
        rb.setVelocity({0, 0, 10});
        // The logs are handed back through the pointer arguments, so callers can compare what the
        // two objects heard.
        bodyLog = &car.addComponent<EventLog>();
        engine::Object& shell = box("Shell", {0, 1, -6});
        shell.transform().setParent(&car.transform());
        shellLog = &shell.addComponent<EventLog>();
        return car;
    }
};

TEST_F(PhysicsTriggers, BodyPassingThroughTriggerEntersThenExitsOnce) {
    engine::Object& gate = box("Gate", {0, 1, 0}, {4, 4, 1});
    gate.getComponent<engine::Collider>()->setTrigger(true);
    auto& gateLog = gate.addComponent<EventLog>();
    EventLog* carLog = nullptr;
    EventLog* shellLog = nullptr;
    engine::Object& car = flyingCar(carLog, shellLog);

    world.frames(150);  // 15 m: in and well out again

    EXPECT_GT(car.transform().position().z, 8.0f) << "a trigger does not stop the body";
    EXPECT_EQ(gateLog.calls, (std::vector<std::string>{"enter Shell", "exit Shell"}));
    EXPECT_EQ(carLog->calls, (std::vector<std::string>{"enter Gate", "exit Gate"})) << "the body's object hears it";
    EXPECT_EQ(shellLog->calls, (std::vector<std::string>{"enter Gate", "exit Gate"})) << "so does the collider's";
}

// One obstacle setting with the calls expected on both sides, in order.
struct ObstacleCase {
    const char* name;
    bool switchedToTrigger;
    bool passes;
    std::vector<std::string> heard;          // by the car
    std::vector<std::string> obstacleHeard;  // by the obstacle
};

class PhysicsObstacleSwitch : public PhysicsTriggers, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(PhysicsObstacleSwitch, BodyCollidesWithSolidAndPassesIntoSwitched) {
    const ObstacleCase& c = GetParam();
    engine::Object& obstacle = box("Obstacle", {0, 1, 0}, {4, 4, 1});
    obstacle.setTag("Obstacle");
    auto& obstacleLog = obstacle.addComponent<EventLog>();
    EventLog* carLog = nullptr;
    EventLog* shellLog = nullptr;
    engine::Object& car = flyingCar(carLog, shellLog);
    world.frames(10);
    // Switched at run time, as a boost does while the car is already on its way.
    obstacle.getComponent<engine::Collider>()->setTrigger(c.switchedToTrigger);
    world.frames(40);

    EXPECT_EQ(car.transform().position().z > 0.5f, c.passes) << "z " << car.transform().position().z;
    EXPECT_EQ(carLog->calls, c.heard);
    EXPECT_EQ(obstacleLog.calls, c.obstacleHeard);
}

INSTANTIATE_TEST_SUITE_P(
    , PhysicsObstacleSwitch,
    ::testing::Values(ObstacleCase{"Solid", false, false, {"hit Obstacle"}, {"hit Shell"}},
                      ObstacleCase{
                          "Trigger", true, true, {"enter Obstacle", "exit Obstacle"}, {"enter Shell", "exit Shell"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTriggers, ContactNamesBothCollidersAndPointsAwayFromTheOther) {
    box("Wall", {0, 1, 0}, {4, 4, 1});
    EventLog* carLog = nullptr;
    EventLog* shellLog = nullptr;
    engine::Object& car = flyingCar(carLog, shellLog);
    struct Probe : engine::Component {
        std::vector<engine::Contact> seen;
        void onCollision(const engine::Contact& c) override { seen.push_back(c); }
    };
    auto& probe = car.addComponent<Probe>();
    world.frames(60);
    ASSERT_EQ(probe.seen.size(), 1u);
    const engine::Contact& contact = probe.seen.front();
    EXPECT_EQ(&contact.thisCollider->object(), car.findChild("Shell"));
    EXPECT_EQ(contact.otherObject().name(), "Wall");
    EXPECT_EQ(contact.rigidBody, nullptr);
    ASSERT_FALSE(contact.points.empty());
    EXPECT_LT(contact.points.front().normal.z, -0.9f) << "the wall pushes the car back";
    EXPECT_NEAR(contact.relativeVelocity.z, 10.0f, 0.5f);
}

}  // namespace
}  // namespace physics_test
