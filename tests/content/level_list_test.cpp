// The shipped level list: boss loops where the race manager expects them,
// open tracks with an armed finish everywhere else, obstacle layouts a car can
// always get through, every level raceable, and the difficulty a level asks
// for: holding the accelerator loses, a quick driver wins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/simulation.h"
#include "content/LevelFile.h"
#include "content/LevelTemplate.h"
#include "content/Levels.h"
#include "flow/SplineIdentifier.h"
#include "platform/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/physics.h"
#include "platform/engine/ui.h"
#include "platform/splines.h"
#include "race/CarSplineMover.h"
#include "tests/support/race_fixture.h"

namespace {

constexpr std::size_t kLeastLevels = 11;
constexpr int kBossEvery = 5;

bool isBossIndex(std::size_t index) { return index > 0 && index % kBossEvery == 0; }

std::filesystem::path levelPath(std::size_t index) {
    return content::levelsDirectory() / content::levelFileNames().at(index);
}

content::LevelData shippedLevel(std::size_t index) { return content::loadLevelFile(levelPath(index)); }

// The game's rule past the last template: step back by five until in range.
std::size_t templateFor(std::size_t index, std::size_t count) {
    while (index >= count) index -= kBossEvery;
    return index;
}

TEST(LevelList, LoopsStandExactlyAtTheBossIndicesAlsoPastTheEnd) {
    const std::size_t count = content::levelFileNames().size();
    ASSERT_GE(count, kLeastLevels);
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(content::levelFileNames()[i]);
        const content::LevelData level = shippedLevel(i);
        EXPECT_EQ(level.closed, isBossIndex(i));
        EXPECT_EQ(level.laps, isBossIndex(i) ? 2 : 1);
        EXPECT_EQ(level.finish.has_value(), !isBossIndex(i));
    }
    // Past the end the last five cycle, so every fifth index must still land on a loop.
    for (std::size_t index = count; index < count + 3 * kBossEvery; ++index)
        EXPECT_EQ(shippedLevel(templateFor(index, count)).closed, isBossIndex(index)) << "index " << index;
}

engine::Object& findByName(engine::World& world, const std::string& name) {
    engine::Object* object = world.findByName(name);
    if (!object) throw std::runtime_error("no object named " + name);
    return *object;
}

TEST(LevelList, EveryLevelBuildsWithItsFinishAndRacesGrowLonger) {
    double previousRace = 0.0;
    for (std::size_t i = 0; i < content::levelFileNames().size(); ++i) {
        SCOPED_TRACE(content::levelFileNames()[i]);
        engine::World world;
        const content::LevelData level = shippedLevel(i);
        world.spawn(content::levelTemplate(level));
        world.frame(1 / 60.f);

        // A boss race runs longer than the levels either side of it.
        const double race = findByName(world, "Road").getComponent<TrackSpline>()->length() * level.laps;
        EXPECT_GE(race, previousRace) << "shorter than the level before";
        if (!isBossIndex(i)) previousRace = race;

        engine::Object* finish = world.findWithTag("Finish");
        ASSERT_NE(finish, nullptr);
        const auto* gate = finish->getComponent<engine::BoxCollider>();
        if (level.closed) {
            // A loop is won by laps: its finish only marks where the camera rests.
            EXPECT_TRUE(gate == nullptr || !gate->isTrigger());
            continue;
        }
        ASSERT_NE(gate, nullptr);
        EXPECT_TRUE(gate->isTrigger());
        for (const SplineIdentifier* lane : world.findAll<SplineIdentifier>()) {
            const TrackSpline& spline = *lane->getComponent<TrackSpline>();
            const double left = (1.0 - spline.project(finish->transform().position()).percent) * spline.length();
            EXPECT_GT(left, 10.0) << "lane " << lane->splineIndex << " ends at or before the finish";
        }
    }
}

// Across the road: a block is 2 m wide, a swinging or spinning bar sweeps 5 m; a car is 2 m wide.
constexpr float kBlockHalfWidth = 1.0f;
constexpr float kBarHalfWidth = 2.5f;
constexpr float kCarHalfWidth = 1.0f;
constexpr double kLeastLaneSpacing = 40.0;     // metres between obstacles on one lane
constexpr double kSameSpotMetres = 25.0;       // obstacles this close along the road form one barrier
constexpr float kSteeringRoom = 0.25f;         // metres to spare beside a car passing an obstacle
constexpr float kPlayerReach = 4.0f;           // how far the player's car goes either side of its lane
constexpr double kRoomAfterCheckpoint = 45.0;  // metres to get going and change lane after a respawn

float halfWidth(const content::ObstacleData& obstacle) {
    return obstacle.kind == content::ObstacleKind::Block ? kBlockHalfWidth : kBarHalfWidth;
}

bool blocksLane(const content::ObstacleData& obstacle, float laneOffset, float margin = 0.0f) {
    return std::fabs(obstacle.offset - laneOffset) < halfWidth(obstacle) + kCarHalfWidth + margin;
}

// Whether some lane is clear of every obstacle of a barrier.
bool someLaneOpen(const std::vector<const content::ObstacleData*>& barrier,
                  const std::vector<content::LaneData>& lanes) {
    return std::any_of(lanes.begin(), lanes.end(), [&](const content::LaneData& lane) {
        return std::none_of(barrier.begin(), barrier.end(),
                            [&](const auto* o) { return blocksLane(*o, lane.offset, kSteeringRoom); });
    });
}

// Whether an obstacle stands anywhere the player's car can be.
bool inPlayersReach(const content::ObstacleData& obstacle, float playerLane) {
    return std::fabs(obstacle.offset - playerLane) < kPlayerReach + halfWidth(obstacle) + kCarHalfWidth;
}

TEST(LevelList, ObstaclesLeaveEveryLaneRoomAndOneLaneOpenAtEverySpot) {
    for (std::size_t i = 0; i < content::levelFileNames().size(); ++i) {
        SCOPED_TRACE(content::levelFileNames()[i]);
        engine::World world;
        const content::LevelData level = shippedLevel(i);
        world.spawn(content::levelTemplate(level));
        const double length = findByName(world, "Road").getComponent<TrackSpline>()->length();
        const float player = level.lanes[level.playerLane()].offset;

        for (const content::LaneData& lane : level.lanes) {
            std::vector<double> onLane;
            for (const auto& o : level.obstacles)
                if (blocksLane(o, lane.offset)) onLane.push_back(o.at);
            std::sort(onLane.begin(), onLane.end());
            for (std::size_t k = 1; k < onLane.size(); ++k)
                EXPECT_GE((onLane[k] - onLane[k - 1]) * length, kLeastLaneSpacing)
                    << "lane " << lane.offset << " at " << onLane[k - 1] << " and " << onLane[k];
        }
        for (const auto& o : level.obstacles) {
            std::vector<const content::ObstacleData*> barrier;
            for (const auto& other : level.obstacles)
                if (std::fabs(other.at - o.at) * length < kSameSpotMetres) barrier.push_back(&other);
            EXPECT_TRUE(someLaneOpen(barrier, level.lanes)) << "every lane blocked at " << o.at;
            // The player steers round what stands in the way: nothing there is cleared as the player nears.
            if (inPlayersReach(o, player)) {
                EXPECT_FALSE(o.triggerDistance.has_value()) << "cleared for the player at " << o.at;
            }
        }
        // A car put back at a checkpoint stands still: it needs room to get going and change lane.
        for (const double checkpoint : level.checkpoints)
            for (const auto& o : level.obstacles) {
                const double after = (o.at - checkpoint) * length;
                if (inPlayersReach(o, player)) {
                    EXPECT_FALSE(after >= 0.0 && after < kRoomAfterCheckpoint)
                        << "obstacle at " << o.at << " only " << after << " m after the checkpoint at " << checkpoint;
                }
            }
    }
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ShippedLevelRace : public content_tests::RaceFixture, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(ShippedLevelRace, PlayerDrivesOffWithoutErrors) {
    build(fileText(levelPath(GetParam())));
    engine::log::clear();
    world.run(0.6f);
    startRace();
    world.run(4.0f);

    const double length = findByName(world, "Road").getComponent<TrackSpline>()->length();
    EXPECT_GT(player().percentageOfTrackDone * length, 40.0);
    EXPECT_EQ(player().currentLaps, 0);
    for (const engine::LogLine& line : engine::log::lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// Simulated players over the whole race: a level that a held accelerator wins, or that a quick driver
// cannot win, breaks the difficulty the levels climb by (scripts/balance.sh measures it over many seeds).
class ShippedLevelDrivers : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ShippedLevelDrivers, HoldingTheAcceleratorLosesAndAnExpertWins) {
    const auto raceWith = [&](const std::string& driver) {
        sim::Race race;
        race.level = static_cast<int>(GetParam()) + 1;
        race.seed = 1;
        race.driver = sim::DriverSettings{driver, 0.35f, race.seed};
        const sim::Result result = sim::simulate(std::move(race));
        for (const sim::CarResult& car : result.cars)
            if (car.player) return std::make_pair(result.finished, car.rank);
        return std::make_pair(false, 0);
    };
    const auto [holdFinished, holdRank] = raceWith("hold");
    EXPECT_TRUE(!holdFinished || holdRank > 2) << "holding the accelerator placed " << holdRank;
    const auto [expertFinished, expertRank] = raceWith("expert");
    EXPECT_TRUE(expertFinished);
    EXPECT_LE(expertRank, 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelRace, ::testing::Range(std::size_t{0}, content::levelFileNames().size()),
                         [](const auto& info) { return "index" + std::to_string(info.param); });
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelDrivers,
                         ::testing::Range(std::size_t{0}, content::levelFileNames().size()),
                         [](const auto& info) { return "index" + std::to_string(info.param); });

}  // namespace
