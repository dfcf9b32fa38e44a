#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "garage/GameData.h"
#include "platform/engine/physics.h"
#include "platform/engine/ui.h"
#include "presentation/CameraSplineMover.h"
#include "race/CarPhysicBody.h"
#include "race/NewCarUserControl.h"
#include "tests/support/race_fixture.h"

namespace {

using content_tests::RaceFixture;

// Size in degrees of the turn that leads from a to b, whatever its axis.
float angleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

TEST_F(RaceFixture, CarsStandOnTheirLanesAndRestOnTheRoad) {
    build();
    // No finger is down yet, so the bodies have time to drop while the cars stay at the start.
    world.run(1.5f);
    ASSERT_EQ(aiCars().size(), 3u);
    EXPECT_TRUE(player().object().compareTag("Player"));
    for (CarSplineMover* car : aiCars()) {
        // Each car is measured on the player's lane, so all start at about the same progress.
        EXPECT_NEAR(car->percentageOfTrackDone, 0.0f, 0.01f);
        const glm::vec3 body = car->carPhysicalBody->transform().position();
        // Accepts heights from 0 to 0.2.
        EXPECT_NEAR(body.y, 0.1f, 0.1f) << "the body should have dropped onto the road";
    }
    // The physics component sits on the body's object, not on the mover's.
    EXPECT_TRUE(player().object().getComponent<CarPhysicBody>() == nullptr);
    EXPECT_TRUE(player().carPhysicalBody->object().getComponent<CarPhysicBody>()->onGround);
}

TEST_F(RaceFixture, CrashThrowsTheBodyAFewMetresTumbling) {
    build();
    world.run(1.0f);
    CarSplineMover& car = player();
    engine::Transform& body = car.carPhysicalBody->transform();
    const glm::vec3 start = body.position();
    const glm::quat startRotation = body.rotation();

    car.CarCrush();
    float highest = start.y;
    float tumbled = 0.0f;
    for (int i = 0; i < 55; ++i) {  // just short of the respawn at 1 s
        world.frame(1.0f / 60.0f);
        // Peaks are kept frame by frame, since the body may be down again or turned back by the
        // end.
        highest = std::max(highest, body.position().y);
        tumbled = std::max(tumbled, angleBetween(startRotation, body.rotation()));
    }
    const glm::vec3 end = body.position();
    // Distance over the ground only; height is checked separately.
    const float thrown = glm::length(glm::vec2(end.x - start.x, end.z - start.z));
    EXPECT_GT(thrown, 2.0f);
    EXPECT_LT(thrown, 15.0f);
    EXPECT_GT(highest - start.y, 0.3f) << "the car should leave the road";
    EXPECT_GT(tumbled, 45.0f);
    // The spline point held still meanwhile.
    EXPECT_EQ(car.currentSpeed, 0.0f);
}

TEST_F(RaceFixture, PlayerRacesThreeAICarsFromStartToFinish) {
    build();
    // Read first, so the reward is checked as a difference and no starting balance is assumed.
    const int cashBefore = GameData::GetCurrentCash();
    world.run(0.6f);
    startRace();

    auto& manager = scene.gameManager.get();
    ASSERT_TRUE(world.runUntil(60.0f, [&] { return manager.gameEnded; })) << "the player never finished";

    auto& ui = scene.ui.get();
    const int rank = player().myRank;
    ASSERT_GE(rank, 1);
    ASSERT_LE(rank, 4);
    EXPECT_TRUE(manager.gameStarted);
    EXPECT_TRUE(ui.gamePlayPage->activeSelf());
    EXPECT_FALSE(ui.gameMenuPage->activeSelf());
    EXPECT_TRUE(ui.levelFinishPanel->activeSelf());
    // The race may end in any rank, so the expectations follow it: ranks 1 and 2 win and move on
    // to level index 1, ranks 3 and 4 fail and stay at 0.
    EXPECT_EQ(ui.winStatusText->text(), rank < 3 ? "Finished" : "Failed");
    EXPECT_EQ(GameData::GetCurrentLevelIndex(), rank < 3 ? 1 : 0);
    EXPECT_FALSE(scene.camera->isFollowing);

    // The AI cars raced too, past obstacles and respawns, not only the player.
    for (CarSplineMover* car : aiCars()) EXPECT_GT(car->percentageOfTrackDone, 0.2f);

    // The coins pay the reward into the cash.
    const int reward = rank < 3 ? 100 : 20;
    // Gives the coins time to pay in. Starting from 500, rank 2 must end at 600 and rank 3 at 520.
    world.run(2.0f);
    EXPECT_EQ(GameData::GetCurrentCash(), cashBefore + reward);
    EXPECT_EQ(ui.cashTexts[0]->text(), std::to_string(cashBefore + reward));
}

// Writes down the layer of every collider that enters a trigger with it.
struct TriggerLayers : engine::Component {
    std::set<int> entered;
    void onTriggerEnter(engine::Collider& other) override { entered.insert(other.layer()); }
};

// A collider switched off and on again leaves the simulation and comes back,
// entering afresh whatever it overlaps.
void rejoin(engine::Component& collider, engine::World& world) {
    collider.setEnabled(false);
    // This frame lets the physics notice that the collider has gone.
    world.frame(1.0f / 60.0f);
    collider.setEnabled(true);
}

TEST_F(RaceFixture, TheGroundStripMeetsThePlayersGroundSensorAlone) {
    build();
    engine::Object& body = player().carPhysicalBody->object();
    engine::Object* sensor = world.findByName("Ground Sensor");
    ASSERT_NE(sensor, nullptr);
    auto& sensorHeard = sensor->addComponent<TriggerLayers>();
    auto& bodyHeard = body.addComponent<TriggerLayers>();  // the sensor's events reach its body too
    // The recorder was added after the first frame, when the sensor may already have been touching
    // the strip, so it has to enter again to be heard.
    rejoin(*sensor->getComponent<engine::Collider>(), world);
    world.run(0.6f);
    startRace();
    world.run(8.0f);  // past the guarded obstacle's gate and the finish
    // Comparing the whole set proves both that the ground was met and that nothing else was.
    EXPECT_EQ(sensorHeard.entered, std::set<int>{engine::layers::Ground}) << "not the road, gates or obstacles";
    EXPECT_EQ(bodyHeard.entered.count(engine::layers::Ground), 1u) << "through the sensor";

    // With the sensor off and the record emptied, a ground entry could only come from the body's
    // own box.
    sensor->setActive(false);
    bodyHeard.entered.clear();
    rejoin(*body.getComponent<engine::BoxCollider>(), world);
    world.run(1.0f);
    EXPECT_EQ(bodyHeard.entered.count(engine::layers::Ground), 0u) << "the body's own box never meets the strip";
    EXPECT_TRUE(body.getComponent<CarPhysicBody>()->onGround) << "it still rests on the road";
}

}  // namespace

namespace {

TEST_F(RaceFixture, PauseButtonFreezesTheRaceAndResumeBringsItBack) {
    build();
    world.run(0.6f);
    startRace();
    world.run(1.0f);
    world.findByName("Pause")->getComponent<engine::Button>()->click();
    EXPECT_EQ(world.time().timeScale, 0.0f);
    const double percent = player().splineFollower->percent();
    world.run(0.5f);
    // Exact equality is intended: with time scaled to zero, nothing may be added to the progress.
    EXPECT_EQ(player().splineFollower->percent(), percent);

    engine::Object* resume = world.findByName("Resume");
    ASSERT_NE(resume, nullptr);
    ASSERT_TRUE(resume->activeInHierarchy()) << "the pause panel must offer a way back";
    resume->getComponent<engine::Button>()->click();
    EXPECT_EQ(world.time().timeScale, 1.0f);
    world.run(0.5f);
    // The finger was never lifted, so the car drives on without a new press.
    EXPECT_GT(player().splineFollower->percent(), percent);
    EXPECT_FALSE(resume->activeInHierarchy());
}

}  // namespace
