#pragma once
// A race scene on a short test level, in a temporary save directory.
#include <gtest/gtest.h>

#include <string>

#include "content/LevelFile.h"
#include "content/LevelTemplate.h"
#include "content/RaceScene.h"
#include "flow/GameManager.h"
#include "flow/UIManager.h"
#include "platform/engine.h"
#include "platform/engine/input.h"
#include "race/CarSplineMover.h"
#include "tests/store/temporary_store.h"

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
    void build(const std::string& levelJson = kTestLevel) {
        level = content::parseLevel(levelJson, "test level");
        scene = content::buildRaceScene(world, content::levelTemplate(level), level.laps == 2);
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) world.frame(1.0f / 60.0f);
    }
    // Runs until the condition holds or the time is up; true when it held.
    template <class Condition>
    bool runUntil(float seconds, Condition done) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            world.frame(1.0f / 60.0f);
        }
        return done();
    }
    // A finger held in the middle of the screen, clear of every control.
    void holdFinger() {
        engine::Input& input = engine::input();
        input.touchDown(0, glm::vec2(input.screenSize()) * 0.5f);
    }

    testing_store::TemporaryStore store;
    engine::World world;
    content::LevelData level;
    content::RaceScene scene;
};

}  // namespace content_tests
