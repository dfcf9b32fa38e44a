#include "garage/SettingsPanel.h"
#include "platform/engine/haptics.h"
#include "tests/race/car_fixture.h"
#include "tests/support/test_world.h"

namespace {

using carfixture::Car;
using carfixture::kFrame;
using carfixture::timesPlayed;

class CarCrash : public carfixture::CarScene {
protected:
    // Drives the player's car into an obstacle 8 m ahead; returns at the frame of the crash.
    void driveIntoObstacle(Car& car) {
        car.mover->currentSpeed = 20.0f;
        car.mover->input_Accelerate();
        world.runUntil(2.0f, [&] { return car.physic->crushed; });
        ASSERT_TRUE(car.physic->crushed) << "the car never reached the obstacle";
    }
};

TEST_F(CarCrash, ObstacleHitThrowsTheBodyHoldsTheCarAndRespawnsOneSecondLater) {
    addCheckPoint(4.0f);
    // Track positions are fractions of a 200 m lane: 0.05 is 10 m, which leaves 8 m to the
    // obstacle at 18. The check point at 4 m lies behind the car and corresponds to 4 / 200 = 0.02
    // after the respawn.
    Car car = addCar(true, 0.05);  // 10 m along the lane
    addObstacle(18.0f);
    world.frame(kFrame);
    driveIntoObstacle(car);

    EXPECT_EQ(car.mover->currentCarState, CarState::Crushed);
    EXPECT_TRUE(car.physic->hitSleeping);
    EXPECT_EQ(car.body->transform().parent(), nullptr) << "the body flies on its own";
    EXPECT_EQ(car.rigidBody->constraints(), engine::RigidBodyConstraints::None);
    EXPECT_EQ(car.mover->myRigidbodyConstraints, engine::RigidBodyConstraints::FreezeRotation);
    EXPECT_EQ(timesPlayed("carCrashSFX"), 1);
    // Kept to show that the car stays at this point of the track while its body tumbles away.
    const double heldPercent = car.follower->percent();

    world.run(0.5f);
    EXPECT_GT(glm::length(car.rigidBody->velocity()), 20.0f) << "thrown by the crash impulses";
    // Another obstacle contact while tumbling does not crash the car again.
    car.physic->crushed = false;
    // With the crushed flag cleared, it cannot be what turns this contact away. The flag is set
    // again straight after, before time goes on, so the respawn finds the state the crash left.
    engine::Contact again;
    again.collider = world.findWithTag("Obstacle")->getComponent<engine::Collider>();
    car.physic->onCollision(again);
    car.physic->crushed = true;
    EXPECT_EQ(timesPlayed("carCrashSFX"), 1);

    // Adds up to 0.93 s since the crash, and the next run to 1.03 s, so the respawn must fall
    // between the two checks. The speed stays 0 even though the throttle was never released.
    world.run(0.43f);  // just short of 1 s after the crash, throttle still held
    EXPECT_EQ(car.mover->currentCarState, CarState::Crushed);
    EXPECT_EQ(car.follower->percent(), heldPercent);
    EXPECT_EQ(car.mover->currentSpeed, 0.0f);

    world.run(0.1f);
    EXPECT_EQ(car.mover->currentCarState, CarState::Idle);
    EXPECT_FALSE(car.physic->crushed);
    EXPECT_FALSE(car.physic->hitSleeping);
    EXPECT_EQ(car.body->transform().parent(), &car.root->transform());
    EXPECT_EQ(car.rigidBody->constraints(), engine::RigidBodyConstraints::FreezeRotation);
    EXPECT_NEAR(car.follower->percent(), 4.0 / carfixture::kTrackLength, 1e-4);
}

TEST_F(CarCrash, UntaggedCollidersAndOtherCarsNeverCrashTheCar) {
    Car player = addCar(true, 0.05);
    // The bodies touch each other and the road for the whole run. Contact alone must not count as
    // a crash.
    Car ai = addCar(false, 0.05);  // the same spot: the bodies overlap
    world.frame(kFrame);
    player.mover->input_Accelerate();
    world.run(0.5f);
    EXPECT_FALSE(player.physic->crushed);
    EXPECT_FALSE(ai.physic->crushed);
    EXPECT_TRUE(player.physic->onGround) << "the body sits on the road the whole time ";
}

TEST_F(CarCrash, ARespawnWithoutACrashLeavesTheBodyOnTheCar) {
    addCheckPoint(4.0f);
    Car car = addCar(true, 0.05);
    world.frame(kFrame);
    // The body was never detached here, so the respawn must also cope with a body that still hangs
    // on the car and has its usual constraints.
    car.control->spawnAtNearestCheckPoint();  // as the ground-loss timer does
    EXPECT_EQ(car.body->transform().parent(), &car.root->transform());
    EXPECT_EQ(car.rigidBody->constraints(), engine::RigidBodyConstraints::FreezeRotation);
}

struct SwitchCase {
    const char* name;
    bool soundOn, hapticsOn;
    int crashSounds, rumbles;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class CarCrashSwitches : public CarCrash, public ::testing::WithParamInterface<SwitchCase> {};

// The scene has no settings panel: the crash reaches the speaker and the
// gamepad through the sound bank and the haptics, each only while it is on.
TEST_P(CarCrashSwitches, TheCrashSoundsAndRumblesOnlyWhileSwitchedOn) {
    const SwitchCase c = GetParam();
    GameData::SetBool("soundState", c.soundOn);
    GameData::SetBool("hapticState", c.hapticsOn);
    int rumbles = 0;
    engine::haptics().setDevice({[] { return true; }, [&](const engine::Rumble&) { ++rumbles; }});
    Car car = addCar(true, 0.05);
    addObstacle(18.0f);
    world.frame(kFrame);
    ASSERT_EQ(world.findFirst<SettingsPanel>(), nullptr);

    driveIntoObstacle(car);
    EXPECT_EQ(timesPlayed("carCrashSFX"), c.crashSounds);
    EXPECT_EQ(rumbles, c.rumbles);
}

INSTANTIATE_TEST_SUITE_P(Switches, CarCrashSwitches,
                         ::testing::Values(SwitchCase{"both on", true, true, 1, 1},
                                           SwitchCase{"sound off", false, true, 0, 1},
                                           SwitchCase{"haptics off", true, false, 1, 0}));

class CarFinish : public carfixture::CarScene {
protected:
    // Places a thin trigger across the lane at 150 m, which is 0.75 of the track. The pointer
    // carries the collider out of the build callback, and the cast is needed because the size
    // belongs to the box type.
    engine::Collider& addFinish() {
        engine::Collider* trigger = nullptr;
        world.build([&] {
            auto& finish = world.createObject("Finish");
            finish.setTag("Finish");
            finish.transform().setPosition({0, 1, 150});
            trigger = &finish.addComponent<engine::BoxCollider>();
            static_cast<engine::BoxCollider*>(trigger)->setSize({20, 4, 1});
            trigger->setTrigger(true);
        });
        return *trigger;
    }
};

// One finishing rank with its expected results. The level step is added to the starting level, so
// 0 means the level must be played again.
struct RankCase {
    int rank;
    int levelStep;
    const char* sound;
    int reward;
};

void PrintTo(const RankCase& c, std::ostream* os) { *os << "rank " << c.rank; }

class CarFinishByRank : public CarFinish, public ::testing::WithParamInterface<RankCase> {};

TEST_P(CarFinishByRank, CrossingTheFinishSavesTheLevelByRankPaysAndPlaysTheResult) {
    const RankCase c = GetParam();
    // Level and cash are game data outside the car, so they are set before the finish to make the
    // results exact: rank 2 gives level 7 + 1 = 8 and 100 cash, rank 3 stays at 7 with 20.
    GameData::SetCurrentLevelIndex(7);
    GameData::SetCurrentCash(0);
    engine::Collider& finish = addFinish();
    Car car = addCar(true);
    world.frame(kFrame);

    car.mover->myRank = c.rank;
    car.physic->onTriggerEnter(finish);
    EXPECT_TRUE(car.physic->finished);
    EXPECT_TRUE(gameManager->gameEnded);
    EXPECT_FALSE(camera->isFollowing);
    EXPECT_FALSE(engine::findFirst<PlayerEngineSound>()->enabled());
    EXPECT_EQ(GameData::GetCurrentLevelIndex(), 7 + c.levelStep);
    EXPECT_EQ(timesPlayed(c.sound), 1);
    // The opposite sound must not play along with the expected one.
    EXPECT_EQ(timesPlayed(c.rank < 3 ? "looseSFX" : "winSFX"), 0);
    world.run(0.1f);
    EXPECT_EQ(GameData::GetCurrentCash(), c.reward);
}

// The line between winning and losing runs between ranks 2 and 3, so both sides of it are covered.
INSTANTIATE_TEST_SUITE_P(Ranks, CarFinishByRank,
                         ::testing::Values(RankCase{1, 1, "winSFX", 100}, RankCase{2, 1, "winSFX", 100},
                                           RankCase{3, 0, "looseSFX", 20}, RankCase{4, 0, "looseSFX", 20}));

TEST_F(CarFinish, TheRaceEndsOnceEvenWhenTheFinishAndTheSecondLapEndBothCome) {
    GameData::SetCurrentLevelIndex(3);
    GameData::SetCurrentCash(0);
    engine::Collider& finish = addFinish();
    Car car = addCar(true);
    world.frame(kFrame);
    car.mover->myRank = 1;

    car.physic->onTriggerEnter(finish);
    car.physic->onTriggerEnter(finish);  // re-entering the line
    car.mover->lapFinsihed(1.0f);
    car.mover->lapFinsihed(1.0f);  // the second lap end calls the finish again
    world.run(0.1f);
    EXPECT_EQ(GameData::GetCurrentLevelIndex(), 4);
    EXPECT_EQ(GameData::GetCurrentCash(), 100);
    EXPECT_EQ(timesPlayed("winSFX"), 1);
}

TEST_F(CarFinish, DrivingThroughTheLineFinishesThePlayerButNeverAnAICar) {
    engine::Collider& finish = addFinish();
    // The AI car takes the same path at the same speed, so both pass the trigger at 150 m. The
    // check at 0.76 stands for 152 m.
    Car player = addCar(true, 0.72);  // 144 m, 6 m before the line
    Car ai = addCar(false, 0.72);
    world.frame(kFrame);
    for (Car* car : {&player, &ai}) {
        car->mover->currentSpeed = 20.0f;
        car->mover->input_Accelerate();
    }
    world.run(1.0f);
    EXPECT_GT(player.follower->percent(), 0.76) << "both cars are past the line";
    EXPECT_TRUE(player.physic->finished);
    EXPECT_FALSE(ai.physic->finished);
    // A direct call rules out that the AI car merely missed the trigger: the handler itself must
    // ignore it.
    ai.physic->onTriggerEnter(finish);
    EXPECT_FALSE(ai.physic->finished);
}

TEST_F(CarFinish, CrossingTheFinishDuringABoostSilencesTheBoostSound) {
    engine::Collider& finish = addFinish();
    Car car = addCar(true);
    world.frame(kFrame);
    car.control->activateBoost();
    world.frame(kFrame);
    car.physic->onTriggerEnter(finish);
    EXPECT_FALSE(car.control->nitroAS->enabled());
    // Runs past the 1 s boost, to the moment when the closing sound would otherwise be heard.
    world.run(1.2f);
    EXPECT_EQ(timesPlayed("boostEnd"), 0) << "the closing sound stays silent on a disabled source";
}

}  // namespace
