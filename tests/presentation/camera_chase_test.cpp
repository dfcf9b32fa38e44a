#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine.h"
#include "platform/engine/particles.h"
#include "presentation/CameraSplineMover.h"
#include "race/CarSplineMover.h"
#include "tests/support/test_world.h"

namespace {

float angleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(a, b)))));
}

glm::quat yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// A rig bound to a parked car (its mover switched off, so only the camera acts) with a finish ahead.
class CameraChase : public ::testing::Test {
protected:
    CameraChase() {
        car.setTag("Player");
        mover.setEnabled(false);
        finish.setTag("Finish");
        finish.transform().setPosition({0.0f, 0.0f, 200.0f});
        camera.finalHeight = 12.0f;
        camera.finalCamSpeed = 2.0f;
        camera.particleCameraSpeed = streaks;
    }

    testsupport::TestWorld world;
    engine::Object& car = world.createObject("player car");
    CarSplineMover& mover = car.addComponent<CarSplineMover>();
    engine::Object& finish = world.createObject("finish");
    engine::Object& rig = world.createObject("rig");
    CameraSplineMover& camera = rig.addComponent<CameraSplineMover>();
    engine::ParticleSystem& streaks = world.createObject("streaks").addComponent<engine::ParticleSystem>();
};

TEST_F(CameraChase, ClosesOnTheCarByTheFrameTimeTimesItsHardness) {
    camera.loadPlayerInCamera();
    struct Case {
        float dt;
        float positionShare;  // of the way to the car's position covered in the frame
        float turnedDegrees;  // of the 90 degrees to the car's heading
    };
    // At 60 fps 14/60 of the distance; a 1/14 s frame lands on the position, 1/8 s on the rotation.
    // The turn is a normalised straight blend of the quaternions: a quarter of the way is 21.6, not 22.5 degrees.
    for (const Case c : {Case{1.0f / 60.0f, 14.0f / 60.0f, -1.0f}, Case{1.0f / 32.0f, 14.0f / 32.0f, 21.6f},
                         Case{1.0f / 14.0f, 1.0f, -1.0f}, Case{1.0f / 8.0f, 1.0f, 90.0f}, Case{0.5f, 1.0f, 90.0f}}) {
        SCOPED_TRACE(c.dt);
        rig.transform().setPositionAndRotation(glm::vec3(0.0f), yaw(0.0f));
        car.transform().setPositionAndRotation({0.0f, 0.0f, 10.0f}, yaw(90.0f));
        world.frame(c.dt);
        EXPECT_NEAR(rig.transform().position().z, 10.0f * c.positionShare, 1e-3f);
        if (c.turnedDegrees >= 0.0f) {
            EXPECT_NEAR(angleBetween(rig.transform().rotation(), yaw(0.0f)), c.turnedDegrees, 0.1f);
        }
    }
}

TEST_F(CameraChase, TurnsTheShortWayRoundWhateverTheQuaternionSign) {
    camera.loadPlayerInCamera();
    rig.transform().setRotation(yaw(170.0f));
    // The same heading as -q: no turn at all, and nothing undefined on the way.
    car.transform().setRotation(-yaw(170.0f));
    world.frame(1.0f / 60.0f);
    EXPECT_NEAR(angleBetween(rig.transform().rotation(), yaw(170.0f)), 0.0f, 0.05f);
    // 170 to 190 degrees passes through 180, not back through 0.
    car.transform().setRotation(yaw(190.0f));
    world.frame(1.0f / 60.0f);
    EXPECT_NEAR(
        angleBetween(rig.transform().rotation(), yaw(170.0f)) + angleBetween(rig.transform().rotation(), yaw(190.0f)),
        20.0f, 0.1f);
}

TEST_F(CameraChase, APauseHoldsTheRigInEitherState) {
    camera.loadPlayerInCamera();
    car.transform().setPositionAndRotation({5.0f, 0.0f, 30.0f}, yaw(45.0f));
    engine::time().timeScale = 0.0f;
    world.run(1.0f);
    EXPECT_EQ(rig.transform().position(), glm::vec3(0.0f));
    EXPECT_EQ(rig.transform().rotation(), yaw(0.0f));
    camera.isFollowing = false;
    world.run(1.0f);
    EXPECT_EQ(rig.transform().position(), glm::vec3(0.0f));
}

TEST_F(CameraChase, ACrashedCarStandsStillSoTheRigSettlesThereAndTheStreaksDie) {
    camera.loadPlayerInCamera();
    mover.currentSpeed = 40.0f;
    car.transform().setPosition({0.0f, 0.0f, 50.0f});
    world.run(0.1f);
    EXPECT_FLOAT_EQ(streaks.rateOverTime(), 37.5f);
    // The crash: the track object stops where it is and the mover's speed drops to zero.
    camera.Crush();
    mover.currentSpeed = 0.0f;
    world.run(1.0f);
    EXPECT_NEAR(glm::distance(rig.transform().position(), glm::vec3(0.0f, 0.0f, 50.0f)), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(streaks.rateOverTime(), 0.0f);
    EXPECT_TRUE(camera.isFollowing);
}

TEST_F(CameraChase, AfterTheFinishItRisesOverTheFinishAsItStoodAtSetUp) {
    camera.loadPlayerInCamera();
    car.transform().setPositionAndRotation({0.0f, 0.0f, 190.0f}, yaw(30.0f));
    world.run(1.0f);
    mover.currentSpeed = 40.0f;
    world.run(0.1f);
    const glm::quat atTheLine = rig.transform().rotation();
    camera.isFollowing = false;
    camera.stopSpeedParticles();
    finish.transform().setPosition({50.0f, 0.0f, 0.0f});  // moved later: the resting point stays
    car.transform().setPositionAndRotation({0.0f, 0.0f, 260.0f}, yaw(0.0f));
    world.run(6.0f);
    EXPECT_NEAR(glm::distance(rig.transform().position(), glm::vec3(0.0f, 12.0f, 200.0f)), 0.0f, 0.01f);
    EXPECT_EQ(rig.transform().rotation(), atTheLine);
    EXPECT_FLOAT_EQ(streaks.rateOverTime(), 37.5f);  // the last rate stays, but nothing is emitted
    EXPECT_FALSE(streaks.isEmitting());
}

TEST_F(CameraChase, ALostCarEndsTheChaseAsAFinishWould) {
    camera.loadPlayerInCamera();
    car.transform().setPosition({0.0f, 0.0f, 20.0f});
    world.run(0.5f);
    world.destroy(car);
    world.run(6.0f);
    EXPECT_NEAR(glm::distance(rig.transform().position(), glm::vec3(0.0f, 12.0f, 200.0f)), 0.0f, 0.01f);
}

TEST_F(CameraChase, WithoutAFinishItChasesAndLaterRisesWhereTheChaseEnded) {
    finish.setTag("Untagged");
    camera.loadPlayerInCamera();
    EXPECT_EQ(camera.carMover.ptr(), &mover);
    car.transform().setPosition({0.0f, 0.0f, 40.0f});
    world.run(1.0f);
    camera.isFollowing = false;
    world.run(6.0f);
    EXPECT_NEAR(glm::distance(rig.transform().position(), glm::vec3(0.0f, 12.0f, 40.0f)), 0.0f, 0.01f);
}

}  // namespace
