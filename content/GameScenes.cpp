// Stands in for the level manager's scenes until they land: the race scene
// reads the saved level at every load.
#include "content/GameScenes.h"

#include <algorithm>

#include "content/LevelFile.h"
#include "content/LevelTemplate.h"
#include "content/Levels.h"
#include "content/RaceScene.h"
#include "garage/GameData.h"
#include "platform/engine.h"

namespace content {

namespace {

class LoadRaceAtOnce : public engine::Component {
public:
    void onFrame(float) override { engine::loadScene(kRaceScene); }
};

}  // namespace

void registerGameScenes(engine::World& world) {
    world.addScene(kLoadingScene, [](engine::World& w) { w.createObject("Loading").addComponent<LoadRaceAtOnce>(); });
    world.addScene(kRaceScene, [](engine::World& w) {
        const std::vector<std::string>& files = levelFileNames();
        if (files.empty()) throw std::runtime_error("no level files in " + levelsDirectory().string());
        const auto index = static_cast<std::size_t>(std::max(GameData::GetCurrentLevelIndex(), 0)) % files.size();
        const LevelData level = loadLevelFile(levelsDirectory() / files[index]);
        buildRaceScene(w, levelTemplate(level), level.laps == 2);
    });
}

}  // namespace content
