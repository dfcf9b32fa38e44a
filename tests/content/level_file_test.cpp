#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "content/LevelFile.h"
#include "content/LevelTemplate.h"
#include "content/Levels.h"
#include "flow/SplineIdentifier.h"
#include "platform/engine.h"
#include "platform/engine/physics.h"
#include "platform/splines.h"
#include "race/CheckPoint.h"
#include "race/ObstacleDeactivator.h"
#include "race/ObstacleList.h"
#include "race/ObstacleTrigger.h"
#include "race/StopAnim.h"

namespace {

using nlohmann::json;

// A small valid level; each broken case edits one field of it.
json goodLevel() {
    // Positions matter to the cases below: lanes[1] is the player's, and obstacles[1] carries the
    // kind and the trigger. With "closed" and "laps" left out the road counts as open, so the
    // finish is required. The width of 20 puts the edges at 10 either side, which is why an offset
    // of 11 is off the road.
    return json::parse(R"({
      "name": "Test Strip",
      "road": { "width": 20, "points": [[0,0,0], [0,0,100], [10,0,200]] },
      "lanes": [ { "offset": -5 }, { "offset": 0, "player": true }, { "offset": 5 } ],
      "checkpoints": [0.1, 0.5],
      "obstacles": [ { "at": 0.3, "offset": 5 },
                     { "at": 0.5, "offset": 0, "kind": "spin", "trigger": 15 } ],
      "finish": 0.9
    })");
}

TEST(LevelFile, ShippedLevelsLoadWithOnePlayerLaneEach) {
    for (const std::string& name : content::levelFileNames()) {
        SCOPED_TRACE(name);
        const content::LevelData level = content::loadLevelFile(content::levelsDirectory() / name);
        EXPECT_EQ(level.lanes.size(), 4u);
        // playerLane() is an index into lanes, not an offset.
        EXPECT_EQ(level.lanes[level.playerLane()].player, true);
        EXPECT_FALSE(level.obstacles.empty());
        // The two kinds of level exclude each other: a loop has two laps and no finish, an open
        // road has a finish and not two laps.
        EXPECT_EQ(level.closed, level.laps == 2);
        EXPECT_EQ(level.finish.has_value(), !level.closed);
    }
}

// One way to spoil the good level. The edit runs on a fresh copy, so cases cannot affect one
// another.
struct BrokenCase {
    const char* what;
    std::function<void(json&)> edit;
    // Path expected in the error: dots between keys and zero-based brackets for list entries. A
    // rule about a list as a whole names just the list, so two player lanes give "lanes" while a
    // bad offset gives "lanes[2].offset".
    const char* field;
};

class BrokenLevelFile : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLevelFile, GivesOneErrorNamingFileAndField) {
    json level = goodLevel();
    GetParam().edit(level);
    try {
        content::parseLevel(level.dump(), "levels/broken.json");
        FAIL() << "accepted a level with " << GetParam().what;
    } catch (const content::LevelFileError& error) {
        EXPECT_EQ(error.file(), "levels/broken.json");
        EXPECT_EQ(error.field(), GetParam().field);
        EXPECT_NE(std::string(error.what()).find(std::string("levels/broken.json: ") + GetParam().field),
                  std::string::npos)
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLevelFile,
    ::testing::Values(
        BrokenCase{"no name", [](json& l) { l.erase("name"); }, "name"},
        BrokenCase{"a numeric name", [](json& l) { l["name"] = 3; }, "name"},
        BrokenCase{"no road", [](json& l) { l.erase("road"); }, "road"},
        BrokenCase{"a zero road width", [](json& l) { l["road"]["width"] = 0; }, "road.width"},
        BrokenCase{"a two-number point",
                   [](json& l) {
                       l["road"]["points"][1] = json::array({0, 1});
                   },
                   "road.points[1]"},
        BrokenCase{"a text coordinate", [](json& l) { l["road"]["points"][2][0] = "x"; }, "road.points[2]"},
        BrokenCase{"one road point",
                   [](json& l) {
                       l["road"]["points"] = json::array({json::array({0, 0, 0})});
                   },
                   "road.points"},
        BrokenCase{"a repeated point",
                   [](json& l) {
                       l["road"]["points"][1] = json::array({0, 0, 0});
                   },
                   "road.points[1]"},
        BrokenCase{"lanes as an object", [](json& l) { l["lanes"] = json::object(); }, "lanes"},
        BrokenCase{"no player lane", [](json& l) { l["lanes"][1].erase("player"); }, "lanes"},
        BrokenCase{"two player lanes", [](json& l) { l["lanes"][0]["player"] = true; }, "lanes"},
        BrokenCase{"a lane without offset", [](json& l) { l["lanes"][2].erase("offset"); }, "lanes[2].offset"},
        BrokenCase{"a lane off the road", [](json& l) { l["lanes"][2]["offset"] = 11; }, "lanes[2].offset"},
        BrokenCase{"a text player flag", [](json& l) { l["lanes"][0]["player"] = "yes"; }, "lanes[0].player"},
        BrokenCase{"a checkpoint past the end", [](json& l) { l["checkpoints"][1] = 1.5; }, "checkpoints[1]"},
        BrokenCase{"an obstacle without a place", [](json& l) { l["obstacles"][0].erase("at"); }, "obstacles[0].at"},
        BrokenCase{"an unknown obstacle kind", [](json& l) { l["obstacles"][1]["kind"] = "cow"; }, "obstacles[1].kind"},
        BrokenCase{"a negative trigger distance", [](json& l) { l["obstacles"][1]["trigger"] = -2; },
                   "obstacles[1].trigger"},
        BrokenCase{"no finish on an open road", [](json& l) { l.erase("finish"); }, "finish"},
        BrokenCase{"a finish on a loop", [](json& l) { l["closed"] = true; }, "finish"},
        BrokenCase{"three laps", [](json& l) { l["laps"] = 3; }, "laps"},
        BrokenCase{"two laps on an open road", [](json& l) { l["laps"] = 2; }, "laps"},
        // Sizes no real level reaches, and
        // numbers that do not fit a float.
        BrokenCase{"a width past a float", [](json& l) { l["road"]["width"] = 3.4e38; }, "road.width"},
        BrokenCase{"a point at 1e30", [](json& l) { l["road"]["points"][2][0] = 1e30; }, "road.points[2]"},
        BrokenCase{"a lane offset at 1e30", [](json& l) { l["lanes"][0]["offset"] = -1e30; }, "lanes[0].offset"},
        BrokenCase{"an obstacle offset at "
                   "1e30",
                   [](json& l) { l["obstacles"][0]["offset"] = 1e30; }, "obstacles[0].offset"},
        BrokenCase{"a trigger a light-year "
                   "off",
                   [](json& l) { l["obstacles"][1]["trigger"] = 9.5e15; }, "obstacles[1].trigger"},
        BrokenCase{"points that become one "
                   "float",
                   [](json& l) {
                       l["road"]["points"][1] = json::array({1e-30, 0, 0});
                   },
                   "road.points[1]"},
        BrokenCase{"points a millimetre "
                   "apart",
                   [](json& l) {
                       l["road"]["points"][1] = json::array({0, 0, 0.001});
                   },
                   "road.points[1]"},
        BrokenCase{"a 6,000 km road",
                   [](json& l) {
                       json points = json::array();
                       for (int i = 0; i < 1000; ++i) points.push_back(json::array({0, 0, i % 2 ? 6000 : -6000}));
                       l["road"]["points"] = points;
                   },
                   "road.points"},
        BrokenCase{"too many points",
                   [](json& l) {
                       json points = json::array();
                       for (int i = 0; i < 1001; ++i) points.push_back(json::array({0, 0, i}));
                       l["road"]["points"] = points;
                   },
                   "road.points"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(LevelFile, SyntaxErrorsAndMissingFilesNameTheFile) {
    EXPECT_THROW(
        {
            try {
                // The text stops where a value should follow. No field can be blamed, so the error
                // carries "(file)" instead.
                content::parseLevel("{ \"name\": ", "levels/cut.json");
            } catch (const content::LevelFileError& error) {
                EXPECT_EQ(error.file(), "levels/cut.json");
                EXPECT_EQ(error.field(), "(file)");
                // Thrown again so that EXPECT_THROW sees it; swallowed here, it would count as
                // nothing thrown.
                throw;
            }
        },
        content::LevelFileError);
    // Valid JSON, but a level must be an object at the top.
    EXPECT_THROW(content::parseLevel("[1, 2]", "levels/list.json"), content::LevelFileError);
    // Past a double's range: reported as the file's error, not the JSON
    // library's.
    try {
        content::parseLevel(R"({"name": "x", "road": {"width": 1e400}})", "levels/huge.json");
        ADD_FAILURE() << "accepted 1e400";
    } catch (const content::LevelFileError& error) {
        EXPECT_EQ(error.file(), "levels/huge.json");
    }
    EXPECT_THROW(content::loadLevelFile("/nonexistent/level.json"), content::LevelFileError);
}

TEST(LevelTemplate, BuildsLanesRoadCheckpointsObstaclesAndFinish) {
    engine::World world;
    const content::LevelData data = content::parseLevel(goodLevel().dump(), "test");
    world.spawn(content::levelTemplate(data));
    world.frame(1 / 60.f);

    const auto lanes = world.findAll<SplineIdentifier>();
    ASSERT_EQ(lanes.size(), 3u);
    int players = 0;
    for (auto* lane : lanes) players += lane->isPlayer ? 1 : 0;
    EXPECT_EQ(players, 1);
    // Lanes run beside the centre line at their offsets.
    const TrackSample start = lanes[0]->getComponent<TrackSpline>()->evaluate(0.0);
    // The centre line starts at x = 0 and heads along z, so an offset of -5 puts the first lane at
    // x = -5.
    EXPECT_NEAR(start.position.x, -5.0f, 1e-3f);

    // The road is solid on the road layer, the ground a trigger on its own layer, both under the lanes.
    const glm::vec3 above = lanes[2]->getComponent<TrackSpline>()->evaluate(0.5).position + glm::vec3(0, 2, 0);
    // Each ray starts 2 m above the lane and is masked to one layer, so road and ground are found
    // separately and neither can hide the other.
    auto road = engine::raycast(above, {0, -1, 0}, 5.0f, engine::layers::mask(engine::layers::Road));
    ASSERT_TRUE(road.has_value());
    EXPECT_FALSE(road->collider->isTrigger());
    auto ground = engine::raycast(above, {0, -1, 0}, 5.0f, engine::layers::mask(engine::layers::Ground));
    ASSERT_TRUE(ground.has_value());
    EXPECT_TRUE(ground->collider->isTrigger());

    TrackSpline* playerLane = lanes[1]->getComponent<TrackSpline>();
    const auto checkpoints = world.findAll<CheckPoint>();
    ASSERT_EQ(checkpoints.size(), 2u);
    // Checkpoints are measured along the player's lane, not the centre line.
    EXPECT_EQ(checkpoints[0]->splineProjector->spline.ptr(), playerLane);
    EXPECT_NEAR(checkpoints[0]->percentage, 0.1, 1e-3);
    EXPECT_NEAR(checkpoints[1]->percentage, 0.5, 1e-3);

    const auto obstacles = world.findAllWithTag("Obstacle");
    ASSERT_EQ(obstacles.size(), 2u);
    for (engine::Object* obstacle : obstacles) {
        EXPECT_EQ(obstacle->layer(), engine::layers::Obstacle);
        EXPECT_NE(obstacle->getComponent<ObstacleDeactivator>(), nullptr);
        EXPECT_NE(obstacle->getComponent<engine::BoxCollider>(), nullptr);
    }
    // The first obstacle names no kind and must not get a StopAnim; the second is a "spin" and
    // must.
    EXPECT_EQ(obstacles[0]->getComponent<StopAnim>(), nullptr);
    ASSERT_NE(obstacles[1]->getComponent<StopAnim>(), nullptr);
    const auto triggers = world.findAll<ObstacleTrigger>();
    // Only the second obstacle has a trigger distance, so there is one trigger and it points at
    // that obstacle.
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_EQ(triggers[0]->Obstacle.ptr(), obstacles[1]);
    // Agent is reached through the class, not the world, so it is checked before use.
    ASSERT_TRUE(ObstacleList::Agent);
    EXPECT_EQ(ObstacleList::Agent->OBList.size(), 2u);

    engine::Object* finish = world.findWithTag("Finish");
    ASSERT_NE(finish, nullptr);
    ASSERT_NE(finish->getComponent<engine::BoxCollider>(), nullptr);
    EXPECT_TRUE(finish->getComponent<engine::BoxCollider>()->isTrigger());
}

}  // namespace
