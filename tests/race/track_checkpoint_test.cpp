/*
 * Checks that a checkpoint fixes its lane percent when it starts, and that a respawning car
 * collects the level's checkpoints by itself and steps back through them.
 */
#include <gtest/gtest.h>

#include "tests/race/track_scene.h"

namespace {

using track_test::kFrame;

class CheckPointTest : public track_test::TrackScene {};

TEST_F(CheckPointTest, PercentIsTakenOnceAtStartAndTheMarkerHidden) {
    CheckPoint& cp = checkPoint(25);
    engine::Object& marker = world.createObject("Marker", &cp.transform());
    cp.sphearRef = marker;
    world.frame(kFrame);
    EXPECT_NEAR(cp.percentage, 0.25f, 1e-4f);
    EXPECT_FALSE(marker.activeSelf());

    // The stored percentage stays at 0.25, while getPercentage() projects the current position and
    // gives 0.6.
    cp.transform().setPosition({0, 0, 60});  // checkpoints are fixed for the race
    world.frame(kFrame);
    EXPECT_NEAR(cp.percentage, 0.25f, 1e-4f);
    EXPECT_NEAR(cp.getPercentage(), 0.6, 1e-4);
    EXPECT_NEAR(cp.getPosition().z, 60.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(cp.getDirection(), glm::vec3(0, 0, 1)), 1.0f, 1e-4f);
}

TEST_F(CheckPointTest, RespawnFindsTheCheckPointsOfTheLevel) {
    checkPoint(20);
    checkPoint(60);
    // The car is created after the checkpoints, so they are there when it fills its list.
    NewCarUserControl& car = playerCar(0.7);
    ASSERT_EQ(car.inGameCheckPoints.size(), 2u);
    car.spawnAtNearestCheckPoint();
    EXPECT_NEAR(follower->percent(), 0.6, 1e-4);
    car.spawnAtNearestCheckPoint();  // exactly at one: the one before
    EXPECT_NEAR(follower->percent(), 0.2, 1e-4);
}

}  // namespace
