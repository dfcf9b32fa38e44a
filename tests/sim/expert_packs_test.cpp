// Where the drivers spend their packs: the expert where steering cannot save
// it (a wall of obstacles across everything the car can reach), the steer
// driver going into a crowded stretch, and neither on a block it steers past.
#include <gtest/gtest.h>

#include <string>

#include "app/sim/drivers.h"
#include "garage/GameData.h"
#include "race/CarState.h"
#include "tests/support/race_fixture.h"

namespace {

// A straight road; the player's lane at -4 reaches from -8 to 0. The wall stands at -8, -4 and 0 (every line
// in reach touches one); the block at the far end stands on the lane alone, with room on either side.
std::string straightLevel(bool withWall) {
    const std::string wall = withWall ? R"({ "at": 0.45, "offset": -8 }, { "at": 0.45, "offset": -4 },
                 { "at": 0.45, "offset": 0 },)"
                                      : "";
    return R"({
  "name": "Pack Strip",
  "road": { "width": 30, "points": [[0,0,0], [0,0,300], [0,0,600]] },
  "lanes": [ { "offset": -12 }, { "offset": -4, "player": true }, { "offset": 4 }, { "offset": 12 } ],
  "checkpoints": [0.02, 0.3, 0.6],
  "obstacles": [ )" +
           wall + R"( { "at": 0.8, "offset": -4 } ],
  "finish": 0.95
})";
}

// The same road with a crowded stretch instead: five blocks over 60 m, each with a line beside it, so a quick
// driver weaves through and a slow one may not.
const std::string kCrowdedStretch = R"({
  "name": "Crowded Strip",
  "road": { "width": 30, "points": [[0,0,0], [0,0,300], [0,0,600]] },
  "lanes": [ { "offset": -12 }, { "offset": -4, "player": true }, { "offset": 4 }, { "offset": 12 } ],
  "checkpoints": [0.02, 0.3, 0.6],
  "obstacles": [ { "at": 0.45, "offset": -4 }, { "at": 0.47, "offset": -8 }, { "at": 0.49, "offset": 0 },
                 { "at": 0.51, "offset": -4 }, { "at": 0.53, "offset": -8 } ],
  "finish": 0.95
})";

class ExpertPacks : public content_tests::RaceFixture {
protected:
    // Races the driver to the finish; false if it crashed on the way.
    bool raceTheExpert() { return race("expert", 0.1f); }
    bool race(const char* driverName, float reaction) {
        const std::unique_ptr<sim::Driver> expert = sim::makeDriver({driverName, reaction, 3});
        engine::Input& input = world.service<engine::Input>();
        bool crashed = false;
        for (int frame = 0; frame < 60 * 40 && !scene.gameManager->gameEnded; ++frame) {
            expert->drive(world, input, testsupport::kFrame);
            world.frame(testsupport::kFrame);
            crashed = crashed || player().currentCarState == CarState::Crushed;
        }
        EXPECT_TRUE(scene.gameManager->gameEnded) << driverName << " never finished";
        return !crashed;
    }
};

TEST_F(ExpertPacks, AShieldGoesOnAWallAcrossTheCarsReach) {
    GameData::SetCurrentShields(2);
    GameData::SetCurrentNitroBoosts(2);
    build(straightLevel(true));
    EXPECT_TRUE(raceTheExpert()) << "crashed";
    EXPECT_EQ(GameData::GetCurrentShields(), 1);
    EXPECT_EQ(GameData::GetCurrentNitroBoosts(), 2) << "the shield comes first";
}

TEST_F(ExpertPacks, SteerFiresAPackGoingIntoACrowdedStretch) {
    GameData::SetCurrentShields(2);
    GameData::SetCurrentNitroBoosts(2);
    build(kCrowdedStretch);
    race("steer", 0.35f);
    EXPECT_EQ(GameData::GetCurrentShields(), 1) << "one shield, going into the stretch";
    EXPECT_EQ(GameData::GetCurrentNitroBoosts(), 2);
}

class LoneBlock : public ExpertPacks, public ::testing::WithParamInterface<const char*> {};

TEST_P(LoneBlock, NoPackIsSpentOnABlockTheDriverSteersPast) {
    GameData::SetCurrentShields(2);
    GameData::SetCurrentNitroBoosts(2);
    build(straightLevel(false));
    EXPECT_TRUE(race(GetParam(), 0.35f)) << "crashed on a lone block";
    EXPECT_EQ(GameData::GetCurrentShields(), 2);
    EXPECT_EQ(GameData::GetCurrentNitroBoosts(), 2);
}

INSTANTIATE_TEST_SUITE_P(Drivers, LoneBlock, ::testing::Values("steer", "expert"));

}  // namespace
