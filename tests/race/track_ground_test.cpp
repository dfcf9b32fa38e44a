#include <gtest/gtest.h>

#include <vector>

#include "race/GroundDetector.h"
#include "tests/race/track_scene.h"

namespace {

using track_test::kFrame;

class GroundLossTest : public track_test::TrackScene {
protected:
    GroundLossTest() {
        checkPoint(30);
        playerCar(0.5);
        detector = &world.createObject("Detector", &follower->transform()).addComponent<GroundDetector>();
        ground = surface("Ground", engine::layers::Ground);
        otherGround = surface("More ground", engine::layers::Ground);
        road = surface("Road", engine::layers::Road);
        world.frame(kFrame);
    }
    engine::Collider* surface(const char* name, int layer) {
        engine::Object& o = world.createObject(name);
        o.setLayer(layer);
        return &o.addComponent<engine::BoxCollider>();
    }
    // Only tells a respawn from the starting point while the car is elsewhere, so a test must move
    // the follower away from 0.3 before it looks for a second one.
    bool respawned() const { return std::abs(follower->percent() - 0.3) < 1e-4; }

    GroundDetector* detector = nullptr;
    engine::Collider *ground = nullptr, *otherGround = nullptr, *road = nullptr;
};

struct LossCase {
    const char* name;
    float offGround;  // seconds until the car lands again (or until checked)
    bool lands;
    bool respawns;
};

TEST_F(GroundLossTest, RespawnAfterFourSecondsOffTheGround) {
    const std::vector<LossCase> cases = {
        {"lands after 3.5 s", 3.5f, true, false},
        {"lands one frame before 4 s", 4.0f - kFrame, true, false},
        {"one frame short of 4 s", 4.0f - kFrame, false, false},
        {"off for 4 s", 4.0f, false, true},
    };
    for (const LossCase& c : cases) {
        SCOPED_TRACE(c.name);
        follower->setPercent(0.5);
        detector->onTriggerEnter(*ground);
        detector->onTriggerExit(*ground);
        EXPECT_FALSE(detector->isOnGround);
        world.run(c.offGround);
        if (c.lands) detector->onTriggerEnter(*ground);
        EXPECT_EQ(respawned(), c.respawns);
        world.run(2.0f);  // a landed car's timer has ended
        EXPECT_EQ(respawned(), c.respawns || !c.lands);
        EXPECT_TRUE(detector->isOnGround || !c.lands);
        detector->onTriggerEnter(*ground);
    }
}

TEST_F(GroundLossTest, TimerDoesNotCountWhilePaused) {
    detector->onTriggerExit(*ground);
    world.run(2.0f);
    world.time().timeScale = 0.0f;
    world.run(10.0f);
    EXPECT_FALSE(respawned());
    EXPECT_EQ(world.time().timeScale, 0.0f);
    world.time().timeScale = 1.0f;
    world.run(2.0f - kFrame);
    EXPECT_FALSE(respawned());
    world.run(kFrame);
    EXPECT_TRUE(respawned());
    EXPECT_TRUE(detector->isOnGround);
}

// A stalled machine still counts the time it lost: two 2 s hitches are 4 s off the ground.
TEST_F(GroundLossTest, HitchesCountTheirWholeRealTime) {
    detector->onTriggerExit(*ground);
    world.frame(2.0f);
    EXPECT_FALSE(respawned());
    world.frame(2.0f);
    // One ordinary frame after the second hitch gives the respawn time to show.
    world.frame(kFrame);
    EXPECT_TRUE(respawned());
}

TEST_F(GroundLossTest, LeavingAgainRestartsTheTimerAndOnlyGroundCounts) {
    detector->onTriggerExit(*ground);
    world.run(3.0f);
    detector->onTriggerExit(*otherGround);  // still over one: off the ground anyway, the timer restarts
    world.run(3.5f);
    EXPECT_FALSE(respawned());
    world.run(0.5f);
    EXPECT_TRUE(respawned());

    follower->setPercent(0.5);
    detector->onTriggerExit(*road);  // not the "Ground" layer
    EXPECT_TRUE(detector->isOnGround);
    detector->onTriggerExit(*ground);
    world.run(2.0f);
    detector->onTriggerEnter(*road);
    world.run(2.0f);
    EXPECT_TRUE(respawned());
}

}  // namespace
