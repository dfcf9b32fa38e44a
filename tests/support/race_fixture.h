#pragma once
// A race scene on a short test level, in a temporary save directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/LevelFile.h"
#include "content/LevelTemplate.h"
#include "content/RaceScene.h"
#include "flow/GameManager.h"
#include "flow/UIManager.h"
#include "platform/engine.h"
#include "platform/engine/input.h"
#include "race/CarSplineMover.h"
#include "tests/support/temporary_store.h"
#include "tests/support/test_world.h"

namespace content_tests {

// Straight start, one bend; obstacles on the AI lanes and one guarded on the player's.
inline const char* kTestLevel = R"({
  "name": "Test Strip",
  "road": { "width": 24, "points": [[0,0,0], [0,0,90], [20,0,170], [30,0,260]] },
  "lanes": [ { "offset": -7.5 }, { "offset": -2.5, "player": true }, { "offset": 2.5 }, { "offset": 7.5 } ],
  "checkpoints": [0.05, 0.25, 0.5, 0.75],
  "obstacles": [ { "at": 0.3, "offset": 7.5 }, { "at": 0.4, "offset": -2.5, "trigger": 20 },
                 { "at": 0.55, "offset": 2.5, "kind": "spin" }, { "at": 0.7, "offset": -7.5 } ],
  "finish": 0.92
})";

class RaceFixture : public ::testing::Test {
protected:
    // Builds the race scene on these levels (entry i is level index i) and runs
    // its first frame, in which the level manager spawns the saved level.
    void build(const std::vector<std::string>& levelJsons = {kTestLevel}) {
        std::vector<engine::Template> templates;
        for (const std::string& json : levelJsons) {
            level = content::parseLevel(json, "test level");
            templates.push_back(content::levelTemplate(level));
        }
        scene = content::buildRaceScene(world, std::move(templates));
        world.frame(testsupport::kFrame);
    }
    void build(const std::string& levelJson) { build(std::vector<std::string>{levelJson}); }

    CarSplineMover& player() { return scene.gameManager->playerSplineMover.get(); }
    std::vector<CarSplineMover*> aiCars() {
        std::vector<CarSplineMover*> cars;
        for (CarSplineMover* car : world.findAll<CarSplineMover>())
            if (!car->isPlayer) cars.push_back(car);
        return cars;
    }
    // A finger pressed on the menu page starts the race, and held, drives.
    void startRace() { world.holdFinger(); }

    testing_store::TemporaryStore store;
    testsupport::TestWorld world;
    content::LevelData level;
    content::RaceScene scene;
};

}  // namespace content_tests
