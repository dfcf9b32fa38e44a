// The expert spends a pack where steering cannot save it: a wall of obstacles
// across everything the car can reach.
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

class ExpertPacks : public content_tests::RaceFixture {
protected:
    // Races the expert to the finish; false if it crashed on the way.
    bool raceTheExpert() {
        const std::unique_ptr<sim::Driver> expert = sim::makeDriver({"expert", 0.1f, 3});
        engine::Input& input = world.service<engine::Input>();
        bool crashed = false;
        for (int frame = 0; frame < 60 * 40 && !scene.gameManager->gameEnded; ++frame) {
            expert->drive(world, input, testsupport::kFrame);
            world.frame(testsupport::kFrame);
            crashed = crashed || player().currentCarState == CarState::Crushed;
        }
        EXPECT_TRUE(scene.gameManager->gameEnded) << "the expert never finished";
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

}  // namespace
