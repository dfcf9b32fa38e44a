// Obstacle hits throw the player's car off; a second later it is back at the
// nearest checkpoint behind it, or where it is measured on the track when no
// checkpoint lies behind.
#include "race/CheckPoint.h"
#include "race/RigidbodyActivation.h"
#include "tests/legacy/legacy_fixture.h"

namespace legacy_test {
namespace {

CarManager& managerOf(engine::Object& car) { return *car.getComponent<CarManager>(); }

TEST_F(LegacyRace, AHitThrowsThePlayerOffAndRespawnsItAtTheCheckpointBehind) {
    startRace();
    // Past the second checkpoint of the first level (at 0.2 of the lane).
    ASSERT_TRUE(runUntil(30.0f, [&] { return physics(player()).trackSample().percent > 0.22; }));
    const double hitAt = physics(player()).trackSample().percent;
    CheckPoint* behind = CarManager::GetClosestCheckpoint(managerOf(player()).checkPoints, static_cast<float>(hitAt));
    ASSERT_NE(behind, nullptr);
    EXPECT_NEAR(behind->percentage, 0.2, 0.01);

    obstacleAhead(player(), 6.0f);
    ASSERT_TRUE(runUntil(1.0f, [&] { return managerOf(player()).collided; }));
    EXPECT_FALSE(player().getComponent<carcontrol::DriveControl>()->hasControl());
    EXPECT_FALSE(world->findFirst<carcontrol::ChaseCamera>(true)->enabled());
    run(0.1f);
    EXPECT_GT(glm::length(player().getComponent<engine::RigidBody>()->velocity()), 20.0f);  // thrown

    ASSERT_TRUE(runUntil(1.2f, [&] { return !managerOf(player()).collided; }));
    EXPECT_TRUE(player().getComponent<carcontrol::DriveControl>()->hasControl());
    EXPECT_TRUE(world->findFirst<carcontrol::ChaseCamera>()->enabled());
    const glm::vec3 spot = behind->getPosition() + behind->transform().up();
    EXPECT_LT(glm::distance(player().transform().position(), spot), 0.2f);
    EXPECT_GT(glm::dot(player().transform().forward(), behind->getDirection()), 0.99f);
    // The throw's speed stayed behind: it settles on its wheels and drives on.
    liftFinger();
    run(1.0f);
    EXPECT_EQ(physics(player()).wheelsOnGround(), 4);
    EXPECT_LT(std::abs(physics(player()).speedKmh()), 15.0f);
    EXPECT_LT(std::abs(physics(player()).trackSample().percent - behind->percentage), 0.02);
}

TEST_F(LegacyRace, WithNoCheckpointBehindTheCarComesBackWhereItIsOnTheTrack) {
    load();
    // At the start, short of the first checkpoint (0.05 of the lane).
    holdFinger();
    run(0.5f);
    obstacleAhead(player(), 4.0f);
    ASSERT_TRUE(runUntil(1.0f, [&] { return managerOf(player()).collided; }));
    ASSERT_EQ(CarManager::GetClosestCheckpoint(managerOf(player()).checkPoints,
                                               static_cast<float>(physics(player()).trackSample().percent)),
              nullptr);
    ASSERT_TRUE(runUntil(1.2f, [&] { return !managerOf(player()).collided; }));
    const TrackSample& sample = physics(player()).trackSample();
    EXPECT_LT(glm::distance(player().transform().position(), sample.position + sample.up), 0.5f);
    EXPECT_LT(glm::length(player().getComponent<engine::RigidBody>()->velocity()), 1.0f);
    EXPECT_TRUE(player().getComponent<carcontrol::DriveControl>()->hasControl());
}

TEST_F(LegacyRace, AnAICarHittingAnObstacleSparksButIsNeitherThrownNorRespawned) {
    startRace();
    engine::Object& obstacle = obstacleAhead(ai(), 5.0f);
    CarManager& manager = managerOf(ai());
    ASSERT_TRUE(runUntil(3.0f, [&] { return manager.getFreeSpark() != manager.sparkEffects.front().ptr(); }));
    EXPECT_FALSE(manager.collided);
    EXPECT_TRUE(ai().getComponent<carcontrol::DriveControl>()->hasControl());
    // The sparks switch themselves off when played out, so the pool fills again.
    engine::destroy(obstacle);
    ASSERT_TRUE(runUntil(2.0f, [&] { return manager.getFreeSpark() == manager.sparkEffects.front().ptr(); }));
}

TEST_F(LegacyRace, ARespawnAfterTheFinishLeavesThePlayerWithoutControl) {
    startRace();
    obstacleAhead(player(), 6.0f);
    ASSERT_TRUE(runUntil(1.0f, [&] { return managerOf(player()).collided; }));
    ui().Levelfinished = true;  // the line was crossed while thrown
    ASSERT_TRUE(runUntil(1.2f, [&] { return !managerOf(player()).collided; }));
    EXPECT_FALSE(player().getComponent<carcontrol::DriveControl>()->hasControl());
}

TEST(LegacyCheckpoints, TheNearestCheckpointBehindAPercent) {
    engine::World world;
    std::vector<engine::Ref<CheckPoint>> points;
    for (float percent : {0.1f, 0.3f, 0.5f, 0.3f}) {
        auto& checkpoint = world.createObject("CheckPoint").addComponent<CheckPoint>();
        checkpoint.percentage = percent;
        points.emplace_back(checkpoint);
    }
    struct Case {
        float at;
        int expected;  // index into points, -1 for none
    };
    for (const Case& c : {Case{0.35f, 1}, Case{0.3f, 0}, Case{0.6f, 2}, Case{0.1f, -1}, Case{0.05f, -1}}) {
        CheckPoint* found = CarManager::GetClosestCheckpoint(points, c.at);
        EXPECT_EQ(found, c.expected < 0 ? nullptr : points[static_cast<std::size_t>(c.expected)].ptr())
            << "at " << c.at;
    }
}

TEST_F(LegacyRace, AnObstacleActivatorWakesItsCratesOnceForAnyCar) {
    load();
    engine::Object* activator = world->findByName("Obstacle Activator 0");
    ASSERT_NE(activator, nullptr);
    auto* activation = activator->getComponent<RigidbodyActivation>();
    ASSERT_FALSE(activation->toActivateRigidbodies.empty());
    EXPECT_TRUE(activation->toActivateRigidbodies.front()->isKinematic());
    CarManager& manager = managerOf(ai());
    manager.onTriggerEnter(*activator->getComponent<engine::Collider>());
    EXPECT_FALSE(activation->toActivateRigidbodies.front()->isKinematic());
    EXPECT_EQ(activator->layer(), engine::layers::Default);
    // Put back to sleep by hand: a second entry finds it on the default layer and leaves it be.
    activation->toActivateRigidbodies.front()->setKinematic(true);
    manager.onTriggerEnter(*activator->getComponent<engine::Collider>());
    EXPECT_TRUE(activation->toActivateRigidbodies.front()->isKinematic());
}

}  // namespace
}  // namespace legacy_test
