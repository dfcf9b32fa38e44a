#include <cmath>

#include "flow/AICarController.h"
#include "presentation/CarParticleController.h"
#include "tests/race/car_fixture.h"

namespace {

using carfixture::Car;
using carfixture::kFrame;

class CarMotion : public carfixture::CarScene {
protected:
    // Tests with AI cars only: the race manager would look for a player's car every frame.
    Car addLoneAICar(double percent = 0.05) {
        gameManager->setEnabled(false);
        return addCar(false, percent);
    }
};

// One SpeedChange call. The step is value x 20 x dt, so 0.5 over 0.1 s adds 1.
struct SpeedCase {
    const char* name;
    float startSpeed;
    CarState startState;
    float value;  // the throttle factor handed to SpeedChange
    float dt;
    float expectedSpeed;
    CarState expectedState;
};

// Limits apply after the step: 0.5 - 1 ends at 0, and 39.9 + 10 ends at 40. The state follows the
// sign of the value, but a resulting speed of 0 or 0.1 is Idle.
TEST_F(CarMotion, SpeedIntegratesNeverGoesNegativeAndStopsAtTheCap) {
    const SpeedCase cases[] = {
        {"throttle from standing", 0.0f, CarState::Idle, +0.5f, 0.1f, 1.0f, CarState::SpeedUp},
        {"coasting down", 20.0f, CarState::SpeedUp, -0.5f, 0.1f, 19.0f, CarState::SpeedDown},
        {"release at low speed stops at 0", 0.5f, CarState::SpeedDown, -0.5f, 0.1f, 0.0f, CarState::Idle},
        {"exactly 0.1 is idle", 0.0f, CarState::Idle, +0.5f, 0.01f, 0.1f, CarState::Idle},
        {"capped at maxSpeedKmH x 0.25", 39.9f, CarState::SpeedUp, +0.5f, 1.0f, 40.0f, CarState::SpeedUp},
        {"a value of 0 keeps the state", 12.0f, CarState::SpeedDown, 0.0f, 0.1f, 12.0f, CarState::SpeedDown},
    };
    Car car = addCar(true);
    world.frame(kFrame);
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        car.mover->currentSpeed = c.startSpeed;
        car.mover->currentCarState = c.startState;
        world.time().deltaTime = c.dt;
        car.mover->SpeedChange(c.value);
        EXPECT_FLOAT_EQ(car.mover->currentSpeed, c.expectedSpeed);
        EXPECT_EQ(car.mover->currentCarState, c.expectedState);
    }
}

// AI cars here: the player's control releases the throttle on every step without a touch.
TEST_F(CarMotion, HeldThrottleGainsTenPerSecondAndTheFollowerCarriesTheCar) {
    // From percent 0 the follower's percent measures distance directly: half of 10 x 1 squared is
    // 5 m, or 0.025 of the lane.
    Car car = addLoneAICar(0.0);
    world.frame(kFrame);
    car.mover->input_Accelerate();
    world.run(1.0f);
    EXPECT_NEAR(car.mover->currentSpeed, 10.0f, 0.2f);
    EXPECT_NEAR(car.mover->CurrentSpeedInKMPH(), 40.0f, 0.8f);
    // Roughly the integral of the speed: about 5 m of the 200 m lane.
    EXPECT_NEAR(car.follower->percent() * carfixture::kTrackLength, 5.0, 0.4);
    EXPECT_EQ(car.mover->currentCarState, CarState::SpeedUp);
}

// turnDelta is a target, limited to 4 units either side. It jumps from 4 to -4 within one frame;
// the gradual part is the car's approach to it.
TEST_F(CarMotion, SteeringIsBoundedToTheRoadAndIgnoredWithoutThrottle) {
    Car car = addLoneAICar();
    world.frame(kFrame);
    CarSplineMover& mover = *car.mover;

    mover.input_setSteerAmount(1.0f);
    world.frame(kFrame);
    EXPECT_EQ(mover.turnDelta, 0.0f) << "released throttle steers nothing";

    mover.input_Accelerate();
    mover.input_setSteerAmount(100.0f);
    world.frame(kFrame);
    EXPECT_FLOAT_EQ(mover.turnDelta, 4.0f);
    mover.input_setSteerAmount(-100.0f);
    world.frame(kFrame);
    EXPECT_FLOAT_EQ(mover.turnDelta, -4.0f);
}

// Sideways speed depends on forward speed, so a target of 3 moves nothing at speed 0. The
// comparisons are exact because not even a small drift is allowed.
TEST_F(CarMotion, AStandingCarDoesNotMoveSideways) {
    Car car = addCar(true);
    world.frame(kFrame);
    car.mover->turnDelta = 3.0f;
    world.run(0.5f);
    EXPECT_EQ(car.mover->currentSpeed, 0.0f);
    EXPECT_EQ(car.mover->turnPos, 0.0f);
    EXPECT_EQ(car.follower->motionOffset.x, 0.0f);
}

TEST_F(CarMotion, TheCarSlidesTowardsTheSteeringTargetAtSpeed) {
    Car car = addLoneAICar();
    world.frame(kFrame);
    // The held throttle only raises the speed from 20, so it stays above the 10 needed for the
    // full sideways rate.
    car.mover->currentSpeed = 20.0f;
    car.mover->input_Accelerate();
    car.mover->turnDelta = 2.0f;
    world.run(0.5f);
    // turnPos moves at the full 2 units per second from 10 track units per second up.
    EXPECT_NEAR(car.mover->turnPos, 1.0f, 0.05f);
    // motionOffset trails turnPos, which itself trails turnDelta, so after half a second it must
    // be under way but still behind.
    EXPECT_GT(car.follower->motionOffset.x, 0.3f);
    EXPECT_LT(car.follower->motionOffset.x, car.mover->turnPos);
    EXPECT_NEAR(car.body->transform().position().x, car.follower->motionOffset.x, 0.05f);
}

// turnRot is the lag times 10, with a dead zone around 0. It stays unclamped while the body stops
// at 25: a lag of 3 gives 30 and 25.
struct YawCase {
    float lag;  // steering target minus the current sideways offset
    float expectedTurnRot;
    float expectedYaw;  // body yaw in -180..180 after one step with dt x 20 >= 1
    bool drifting;
};

TEST_F(CarMotion, YawFollowsTheSidewaysLagClampedTo25AndDriftsAbove22) {
    const YawCase cases[] = {
        {0.01f, 0.0f, 0.0f, false},     {-0.019f, 0.0f, 0.0f, false}, {1.0f, 10.0f, 10.0f, false},
        {-2.0f, -20.0f, -20.0f, false}, {3.0f, 30.0f, 25.0f, true},   {-3.0f, -30.0f, -25.0f, true},
    };
    Car car = addCar(true);
    world.frame(kFrame);
    auto& particles = car.root->addComponent<CarParticleController>();
    particles.particleDrift = &world.createObject("Drift").addComponent<engine::ParticleSystem>();
    car.mover->particleController = &particles;

    for (const YawCase& c : cases) {
        SCOPED_TRACE(c.lag);
        car.mover->currentSpeed = 0.0f;  // the offset stays where it is, so the lag is the target
        car.mover->turnPos = 0.0f;
        car.follower->motionOffset = {0.0f, 0.0f};
        world.time().deltaTime = 0.05f;
        car.mover->TurnCarBody(c.lag);
        EXPECT_FLOAT_EQ(car.mover->turnRot, c.expectedTurnRot);
        float yaw = car.body->transform().localEulerAngles().y;
        if (yaw > 180.0f) yaw -= 360.0f;
        EXPECT_NEAR(yaw, c.expectedYaw, 0.01f);
        EXPECT_EQ(particles.particleDrift->isPlaying(), c.drifting);
    }
}

TEST_F(CarMotion, ProgressGivesThePlayerALeadAndTheRankLabelNamesRanksOneToFour) {
    Car player = addCar(true, 0.25);
    Car ai = addCar(false, 0.25);
    world.frame(kFrame);
    world.frame(kFrame);
    EXPECT_NEAR(player.mover->percentageOfTrackDone - ai.mover->percentageOfTrackDone, 0.002f, 1e-5f);

    const std::pair<int, const char*> labels[] = {{1, "1st"},  {2, "2nd"},  {3, "3rd"},
                                                  {4, "4rth"}, {5, "4rth"}, {0, "4rth"}};
    // The race manager rewrites myRank every frame; drive the label directly.
    gameManager->setEnabled(false);
    for (auto [rank, text] : labels) {
        ai.mover->myRank = rank;
        world.frame(kFrame);
        EXPECT_EQ(ai.rankLabel->text(), text) << "rank " << rank;
    }
}

// The race is two laps long. The lap callback is called directly, so the counts do not depend on
// driving; only the second call takes control away and ends the game.
TEST_F(CarMotion, FirstLapEndOnlyCountsAndTheSecondEndsThePlayersRace) {
    Car player = addCar(true);
    world.frame(kFrame);

    player.mover->lapFinsihed(1.0f);
    EXPECT_EQ(player.control->lapsCompleted, 1);
    EXPECT_EQ(hud->currentLapsElapsed->text(), "Lap 1/2");
    EXPECT_TRUE(player.control->canControlCar);
    EXPECT_FALSE(player.physic->finished);

    player.mover->lapFinsihed(1.0f);
    EXPECT_EQ(player.control->lapsCompleted, 2);
    EXPECT_EQ(hud->currentLapsElapsed->text(), "Lap 2/2");
    EXPECT_FALSE(player.control->canControlCar);
    EXPECT_TRUE(player.physic->finished);
    EXPECT_TRUE(gameManager->gameEnded);
}

TEST_F(CarMotion, TheSecondLapEndStopsAnAICarAndLeavesTheHudAlone) {
    // The race manager stays enabled in this test and looks for a player's car every frame, so one
    // has to exist although only the AI car finishes.
    Car player = addCar(true);
    Car ai = addCar(false);
    auto& brain = ai.root->addComponent<AICarController>();
    brain.carUserControl = ai.control;
    world.frame(kFrame);
    engine::log::clear();

    ai.mover->lapFinsihed(1.0f);
    EXPECT_FALSE(engine::log::contains("AI STOPPED"));
    ai.mover->lapFinsihed(1.0f);
    EXPECT_TRUE(engine::log::contains("AI STOPPED"));
    EXPECT_EQ(ai.control->lapsCompleted, 2);
    EXPECT_EQ(hud->currentLapsElapsed->text(), "");
    EXPECT_FALSE(player.physic->finished);
}

TEST_F(CarMotion, AFollowerLoopingPastTheEndCountsALap) {
    // 0.999 is z = 199.8, just 0.2 m before the end. Close to 30 units per second for 0.2 s is
    // roughly 6 m, so the car crosses the end once and stays far from a second lap.
    Car player = addCar(true, 0.999);
    world.frame(kFrame);
    player.follower->wrapMode = TrackWrapMode::Loop;
    player.mover->currentSpeed = 30.0f;
    player.mover->input_Accelerate();
    world.run(0.2f);
    EXPECT_EQ(player.mover->currentLaps, 1);
}

}  // namespace
