#include "platform/engine/audio.h"
#include "tests/race/car_fixture.h"

namespace {

using carfixture::Car;
using carfixture::kFrame;
using carfixture::kTrackLength;

class CarRespawn : public carfixture::CarScene {
protected:
    CheckPoint& checkPointAt(float percentage) {
        // No projector and no position: the percentage is written by hand after the scene has
        // started, and no frame follows that could replace it.
        auto& checkPoint = world.createObject("CheckPoint").addComponent<CheckPoint>();
        checkPoint.percentage = percentage;
        return checkPoint;
    }
};

TEST_F(CarRespawn, TheClosestCheckpointIsStrictlyBehindAndTheEarliestOnATie) {
    Car car = addCar(true);
    world.frame(kFrame);
    CheckPoint& at20 = checkPointAt(0.2f);
    CheckPoint& firstAt50 = checkPointAt(0.5f);
    CheckPoint& secondAt50 = checkPointAt(0.5f);
    CheckPoint& at80 = checkPointAt(0.8f);
    const std::vector<engine::Ref<CheckPoint>> list = {&at80, &at20, &firstAt50, &secondAt50};

    const std::pair<float, CheckPoint*> cases[] = {
        {0.5f, &at20},       // exactly at a checkpoint: that one is not behind
        {0.6f, &firstAt50},  // two at the same percent: the earlier in the list
        {0.9f, &at80},      {0.2f, nullptr}, {0.1f, nullptr},
    };
    for (auto [percent, expected] : cases)
        EXPECT_EQ(car.control->GetClosestCheckpoint(list, percent), expected) << "at " << percent;
}

TEST_F(CarRespawn, WithoutACheckpointBehindTheCarStaysWhereItIsAndTheLogSaysSo) {
    // z = 100 is percent 0.5, ahead of the car at 0.1. A failed search must not count as a respawn
    // either, so the counter stays at 0.
    addCheckPoint(100.0f);
    Car car = addCar(true, 0.1);
    world.frame(kFrame);
    engine::log::clear();
    car.control->spawnAtNearestCheckPoint();
    EXPECT_TRUE(engine::log::contains(engine::LogLevel::Error, "No CheckPoint"));
    EXPECT_DOUBLE_EQ(car.follower->percent(), 0.1);
    EXPECT_EQ(car.control->respawnCounter, 0);
}

TEST_F(CarRespawn, PlayerRespawnsBringBackObstaclesAndEveryThirdDoesAFullReset) {
    addCheckPoint(20.0f);  // 0.1
    addCheckPoint(60.0f);  // 0.3
    Car car = addCar(true, 0.35);
    // z = 90 is percent 0.45, ahead of the car.
    engine::Object& obstacle = addObstacle(90.0f);
    world.build([&] { world.createObject("Obstacles").addComponent<ObstacleList>().OBList = {&obstacle}; });
    world.frame(kFrame);

    world.time().timeScale = 0.0f;  // paused: only the full reset resumes the game
    engine::audio().setPaused(true);
    // The counter runs 1, 2, 0. Each pass finds percent 0.3 from 0.35; on the third, the full
    // reset searches again from 0.3, where only 0.1 is strictly behind, and puts the root at z =
    // 20 while the follower's percent still reads 0.3.
    for (int respawn = 1; respawn <= 3; ++respawn) {
        SCOPED_TRACE(respawn);
        obstacle.setActive(false);
        car.follower->setPercent(0.35);  // driven on past the second checkpoint again
        // Gives the body an offset and a velocity, so the checks after the loop can tell that the
        // full reset cleared them.
        car.body->transform().setLocalPosition({0.5f, 3.0f, 0.0f});
        car.rigidBody->setVelocity({0, 5, 3});
        car.control->spawnAtNearestCheckPoint();

        EXPECT_TRUE(obstacle.activeSelf());
        EXPECT_NEAR(car.follower->percent(), 0.3, 1e-4);
        EXPECT_EQ(car.control->respawnCounter, respawn % 3);
        if (respawn < 3) {
            EXPECT_EQ(world.time().timeScale, 0.0f);
            EXPECT_TRUE(engine::audio().paused());
        }
    }
    // The full reset looks from the checkpoint just taken, so it places the root at the one before it.
    EXPECT_NEAR(car.root->transform().position().z, 20.0f, 0.05f);
    EXPECT_EQ(car.body->transform().localPosition(), glm::vec3(0, 1, 0));
    EXPECT_EQ(car.rigidBody->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(car.rigidBody->angularVelocity(), glm::vec3(0.0f));
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_FALSE(engine::audio().paused());
}

TEST_F(CarRespawn, AICarsRespawnWithoutObstaclesOrTheCounter) {
    addCheckPoint(20.0f);
    Car player = addCar(true, 0.05);
    Car ai = addCar(false, 0.4);
    engine::Object& obstacle = addObstacle(90.0f);
    world.build([&] { world.createObject("Obstacles").addComponent<ObstacleList>().OBList = {&obstacle}; });
    world.frame(kFrame);
    // Switched off by hand: it must stay off, because only a player's respawn brings obstacles
    // back.
    obstacle.setActive(false);

    ai.control->spawnAtNearestCheckPoint();
    EXPECT_NEAR(ai.follower->percent(), 20.0 / kTrackLength, 1e-4);
    EXPECT_FALSE(obstacle.activeSelf());
    EXPECT_EQ(ai.control->respawnCounter, 0);
    EXPECT_EQ(player.control->respawnCounter, 0);
}

TEST_F(CarRespawn, TheRespawnButtonWithNoCheckpointBehindChangesNothing) {
    addCheckPoint(100.0f);
    Car car = addCar(true, 0.1);
    world.frame(kFrame);
    // Time is stopped first, so a respawn that wrongly went through would show by resuming the
    // game.
    world.time().timeScale = 0.0f;
    const glm::vec3 where = car.root->transform().position();
    car.control->OnRespawn_CB();
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_EQ(car.root->transform().position(), where);
}

TEST_F(CarRespawn, ReturnOnSplineGoesOneWholeSplineBack) {
    Car car = addCar(false, 0.4);
    gameManager->setEnabled(false);
    world.frame(kFrame);
    // One whole spline back from 0.4 is -0.6, which looping wraps to 0.4 again, so the car ends
    // where it began.
    car.follower->wrapMode = TrackWrapMode::Loop;
    car.control->ReturnOnSpline();
    EXPECT_NEAR(car.follower->percent(), 0.4, 1e-9);
}

}  // namespace
