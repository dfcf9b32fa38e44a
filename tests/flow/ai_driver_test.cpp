#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "flow/AICarController.h"
#include "platform/engine.h"
#include "platform/engine/physics.h"
#include "race/CarSplineMover.h"
#include "race/NewCarUserControl.h"
#include "tests/support/test_world.h"

namespace {

constexpr float kFrame = 1 / 60.f;

// An AI car root with sensor points, its control and its mover. The mover's own
// motion is switched off: these tests read what the AI writes into it.
class AIDriverTest : public ::testing::Test {
protected:
    AIDriverTest() {
        world.build([&] {
            car = &world.createObject("AI car");
            mover = &car->addComponent<CarSplineMover>();
            control = &car->addComponent<NewCarUserControl>();
            control->isAI = true;
            control->myCarSplineMover = mover;
            ai = &car->addComponent<AICarController>();
            ai->carUserControl = control;
        });
        mover->setEnabled(false);
        // With the control off as well, what the tests read from the mover was put there by the AI
        // or by the test itself.
        control->setEnabled(false);
        world.frame(kFrame);
    }

    engine::Object& sensor(glm::vec3 localPosition) {
        engine::Object& point = world.createObject("Sensor", &car->transform());
        point.transform().setLocalPosition(localPosition);
        ai->rayCastOrigins.emplace_back(point);
        return point;
    }
    engine::Object& obstacle(glm::vec3 position, int layer = engine::layers::Obstacle, float width = 3.0f) {
        engine::Object& o = world.createObject("Obstacle");
        o.setTag("Obstacle");
        o.setLayer(layer);
        o.transform().setPosition(position);
        o.addComponent<engine::BoxCollider>().setSize({width, 1, 1});
        return o;
    }
    testsupport::TestWorld world;
    engine::Object* car = nullptr;
    CarSplineMover* mover = nullptr;
    NewCarUserControl* control = nullptr;
    AICarController* ai = nullptr;
};

struct PlacementCase {
    const char* name;
    glm::vec3 carPosition;
    float carYaw;             // degrees
    glm::vec3 obstacleAhead;  // in the car's axes
    float expectedMagnitude;
};

// The swerve comes from where the obstacle lies beside the sensor, wherever
// the track runs in the world.
TEST_F(AIDriverTest, SwerveDependsOnTheObstacleBesideTheSensorNotOnTheWorldPlace) {
    engine::Object& eye = sensor({0, 0.5f, 2});
    engine::Object* placed = nullptr;
    const std::vector<PlacementCase> cases = {
        {"near the origin, obstacle 0.8 right", {0, 0, 0}, 0, {0.8f, 0.5f, 8}, 1.6f},
        {"far from the origin, the same obstacle", {500, 0, -300}, 0, {0.8f, 0.5f, 8}, 1.6f},
        {"far away and turned, the same obstacle", {500, 0, -300}, 90, {0.8f, 0.5f, 8}, 1.6f},
        {"obstacle 1.2 left", {-40, 0, 900}, 30, {-1.2f, 0.5f, 6}, 2.4f},
        {"obstacle dead ahead", {250, 0, 250}, 0, {0, 0.5f, 6}, 0.0f},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        car->transform().setPosition(c.carPosition);
        car->transform().setEulerAngles({0, c.carYaw, 0});
        if (placed) placed->setActive(false);
        placed = &obstacle(car->transform().transformPoint(c.obstacleAhead));
        // The box has to turn with the car. At a yaw of 90 an unturned box would show its narrow
        // side, reach from 0.3 to 1.3 beside the sensor, and be missed by the ray.
        placed->transform().setRotation(eye.transform().rotation());
        EXPECT_NEAR(std::fabs(ai->hitRays()), c.expectedMagnitude, 1e-3f);
    }
}

TEST_F(AIDriverTest, SwerveSideIsRandom) {
    sensor({0, 0.5f, 2});
    obstacle({1, 0.5f, 8});
    int right = 0, left = 0;
    for (int i = 0; i < 40; ++i) {
        const float r = ai->hitRays();
        ASSERT_NEAR(std::fabs(r), 2.0f, 1e-4f);
        (r > 0 ? right : left) += 1;
    }
    // The limit is loose on purpose: an even draw would fall short on either side only about once
    // in a million runs.
    EXPECT_GT(right, 5);
    EXPECT_GT(left, 5);
}

struct SensorCase {
    const char* name;
    std::vector<glm::vec3> obstacles;  // world positions, the car at the origin facing +Z
    float expectedMagnitude;
};

TEST_F(AIDriverTest, FirstSensorThatHitsDecidesAndOtherLayersAreIgnored) {
    sensor({-2, 0.5f, 2});  // left sensor first in the list
    sensor({2, 0.5f, 2});
    // The two offsets differ so the rate tells which sensor decided: 0.5 beside the left one gives
    // 1.0, 0.25 beside the right one gives 0.5. The far box has its face 10.5 ahead of the sensor,
    // out of reach.
    const std::vector<SensorCase> cases = {
        {"both hit: the first decides", {{-1.5f, 0.5f, 8}, {2.25f, 0.5f, 8}}, 1.0f},
        {"only the second hits", {{2.25f, 0.5f, 8}}, 0.5f},
        {"beyond the sense distance", {{-2, 0.5f, 13}}, 0.0f},
        {"behind the sensors", {{-2, 0.5f, -4}}, 0.0f},
    };
    for (const SensorCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<engine::Object*> placed;
        for (const glm::vec3& p : c.obstacles) placed.push_back(&obstacle(p, engine::layers::Obstacle, 1.2f));
        EXPECT_NEAR(std::fabs(ai->hitRays()), c.expectedMagnitude, 1e-4f);
        for (engine::Object* o : placed) o->setActive(false);
    }
    // These carry the Obstacle tag and stand in the sensors' way, so it is the layer alone that
    // makes the rays pass them by.
    obstacle({-2, 0.5f, 6}, engine::layers::Car);
    obstacle({2, 0.5f, 6}, engine::layers::Road);
    EXPECT_EQ(ai->hitRays(), 0.0f);
}

TEST_F(AIDriverTest, ClearRoadSensesEveryFiveSecondsAndKeepsTheTopSpeed) {
    sensor({0, 0.5f, 2});
    mover->steerAmount = 3.0f;
    ai->startAI();
    EXPECT_TRUE(mover->accelerate);
    EXPECT_EQ(mover->steerAmount, 0.0f);
    EXPECT_EQ(mover->maxSpeedKmH, 160.0f);

    engine::Object& ahead = obstacle({0.5f, 0.5f, 6});  // appears right after a look
    world.run(5.0f - kFrame);
    EXPECT_EQ(mover->steerAmount, 0.0f);
    world.run(kFrame);
    EXPECT_NEAR(std::fabs(mover->steerAmount), 1.0f, 1e-4f);
    ahead.setActive(false);
}

TEST_F(AIDriverTest, HitSlowsDownForFourSecondsAndTheNextLookRestores) {
    sensor({0, 0.5f, 2});
    engine::Object& ahead = obstacle({0.5f, 0.5f, 6});
    ai->startAI();
    EXPECT_NEAR(mover->maxSpeedKmH, 106.667f, 1e-3f);

    world.run(4.0f);  // still there at the next look: restored, then slowed once more
    EXPECT_NEAR(mover->maxSpeedKmH, 106.667f, 1e-3f);
    ahead.setActive(false);
    world.run(4.0f - kFrame);
    EXPECT_NEAR(mover->maxSpeedKmH, 106.667f, 1e-3f);
    world.run(kFrame);
    EXPECT_EQ(mover->maxSpeedKmH, 160.0f);
    EXPECT_EQ(mover->steerAmount, 0.0f);
}

TEST_F(AIDriverTest, ARateOfExactlyATenthSteersWithoutSlowingDown) {
    sensor({0, 0.5f, 2});
    engine::Object& ahead = obstacle({0.05f, 0.5f, 6});
    ai->startAI();
    EXPECT_FLOAT_EQ(std::fabs(mover->steerAmount), 0.1f);
    EXPECT_EQ(mover->maxSpeedKmH, 160.0f);
    ahead.setActive(false);
    world.run(4.0f);  // no early look after a non-hit
    EXPECT_FLOAT_EQ(std::fabs(mover->steerAmount), 0.1f);
    world.run(1.0f);
    EXPECT_EQ(mover->steerAmount, 0.0f);
}

TEST_F(AIDriverTest, PauseStopsTheSensingClock) {
    sensor({0, 0.5f, 2});
    ai->startAI();
    engine::Object& ahead = obstacle({0.5f, 0.5f, 6});
    world.time().timeScale = 0.0f;
    world.run(10.0f);
    EXPECT_EQ(mover->steerAmount, 0.0f);
    world.time().timeScale = 1.0f;
    world.run(5.0f);
    EXPECT_NE(mover->steerAmount, 0.0f);
    ahead.setActive(false);
}

TEST_F(AIDriverTest, StoppedCarBrakesEveryFrameAndSensesNoMore) {
    sensor({0, 0.5f, 2});
    ai->startAI();
    ai->startAI();  // a second start restarts the sensing: one stop still ends it
    world.run(1.0f);
    engine::log::clear();
    ai->stopAICar();
    obstacle({0.5f, 0.5f, 6});
    for (int i = 0; i < 12 * 60; ++i) {
        mover->input_Accelerate();  // whatever else asks for throttle
        world.frame(kFrame);
        ASSERT_FALSE(mover->accelerate);
    }
    EXPECT_EQ(mover->steerAmount, 0.0f);
    EXPECT_EQ(mover->maxSpeedKmH, 160.0f);
    int stopped = 0;
    for (const engine::LogLine& line : engine::log::lines()) stopped += line.text == "AI STOPPED";
    EXPECT_EQ(stopped, 1);
}

}  // namespace
