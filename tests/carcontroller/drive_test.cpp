// The physics car under throttle, release and the stop, and its track sample.
#include <algorithm>

#include "tests/carcontroller/car_rig.h"

namespace carcontrol_test {
namespace {

TEST_F(CarRig, FullThrottleReachesTheTopSpeedAndNoMore) {
    placeCar();
    parts.car->maxSpeedKmh = 90.0f;
    parts.car->acceleration = 8.0f;
    drive(1.0f);
    float fastest = 0.0f;
    for (int i = 0; i < steps(12.0f); ++i) {
        world.frames(1);
        fastest = std::max(fastest, speed());
    }
    EXPECT_NEAR(speed(), 90.0f, 1.0f);
    EXPECT_LE(fastest, 90.5f);
    // It stayed in its lane all the way.
    EXPECT_NEAR(position().x, 0.0f, 0.3f);
}

TEST_F(CarRig, AccelerationSetsHowSoonTheTopSpeedComes) {
    placeCar();
    parts.car->maxSpeedKmh = 200.0f;
    parts.car->acceleration = 5.0f;
    drive(1.0f);
    world.frames(steps(2.0f));
    // 5 m/s^2 for 2 s is 10 m/s, 36 km/h; grip and pitch lose a little.
    EXPECT_NEAR(speed(), 36.0f, 3.0f);
}

TEST_F(CarRig, ReleasedThrottleCoastsToAStandstill) {
    placeCar();
    parts.car->maxSpeedKmh = 72.0f;
    drive(1.0f);
    world.frames(steps(6.0f));
    ASSERT_GT(speed(), 70.0f);
    drive(0.0f);
    world.frames(steps(1.0f));
    EXPECT_GT(speed(), 50.0f);  // a coast, not a brake
    world.frames(steps(25.0f));
    EXPECT_LT(std::abs(speed()), 0.5f);
    const glm::vec3 resting = position();
    world.frames(steps(2.0f));
    EXPECT_LT(glm::distance(position(), resting), 0.05f);
}

TEST_F(CarRig, StopHaltsWithinABrakingDistanceAndHolds) {
    placeCar();
    parts.car->maxSpeedKmh = 90.0f;
    drive(1.0f);
    world.frames(steps(8.0f));
    ASSERT_GT(speed(), 88.0f);
    const float from = position().z;
    parts.control->stop();
    EXPECT_FALSE(parts.control->hasControl());
    world.frames(steps(5.0f));
    EXPECT_LT(std::abs(speed()), 0.5f);
    // 25 m/s under an 18 m/s^2 brake is 17 m; grip may allow less.
    EXPECT_LT(position().z - from, 30.0f);
    const glm::vec3 stopped = position();
    world.frames(steps(2.0f));
    EXPECT_LT(glm::distance(position(), stopped), 0.05f);
}

TEST_F(CarRig, WithoutControlThereIsNoThrottle) {
    placeCar();
    parts.control->isAI = true;
    world.frames(steps(2.0f));
    EXPECT_LT(std::abs(speed()), 0.5f);
    parts.control->giveControl();  // an AI car drives flat out once it has control
    world.frames(steps(2.0f));
    EXPECT_GT(speed(), 40.0f);
    parts.control->obstacleHit();
    EXPECT_FALSE(parts.control->hasControl());
    const float before = speed();
    world.frames(steps(1.0f));
    EXPECT_LT(speed(), before);
}

TEST_F(CarRig, SteeringMovesTheCarAcrossTheRoadWithinItsHalfWidth) {
    placeCar();
    parts.car->roadHalfWidth = 6.0f;
    parts.control->turnFactor = 1.0f;
    drive(1.0f, 1.0f);
    world.frames(steps(6.0f));
    EXPECT_NEAR(parts.car->lateralOffset(), 6.0f, 1e-3f);
    EXPECT_NEAR(position().x, 6.0f, 0.6f);  // +X is the right of a car facing +Z
    drive(1.0f, -0.5f);
    world.frames(steps(1.0f));
    EXPECT_NEAR(parts.car->lateralOffset(), 6.0f - 0.5f * parts.car->tuning.lateralSpeed, 0.05f);
}

TEST_F(CarRig, TrackSamplePercentRisesAlongAStraightSpline) {
    placeCar();
    drive(1.0f);
    double last = parts.car->trackSample().percent;
    int rises = 0;
    for (int i = 0; i < steps(8.0f); ++i) {
        world.frames(1);
        const TrackSample& sample = parts.car->trackSample();
        ASSERT_GE(sample.percent, last) << "at step " << i;
        if (sample.percent > last) ++rises;
        last = sample.percent;
        // Taken at the start of the step: at most one step's travel behind.
        EXPECT_NEAR(sample.position.z, position().z, speed() / 3.6f * engine::Time::fixedDeltaTime + 0.05f);
        EXPECT_NEAR(sample.forward.z, 1.0f, 1e-4f);
        EXPECT_NEAR(sample.up.y, 1.0f, 1e-4f);
    }
    EXPECT_GT(rises, steps(7.0f));
    EXPECT_NEAR(last * spline->length(), position().z + 10.0f, 1.0f);
}

}  // namespace
}  // namespace carcontrol_test
