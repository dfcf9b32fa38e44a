// Leaving a race: the race scene loaded again with the next level, through
// to the first frame of the new race (its level, cars and HUD set up), headless.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/GameScenes.h"
#include "content/Levels.h"
#include "garage/GameData.h"
#include "platform/engine.h"
#include "platform/engine/store.h"

namespace {

void BM_RaceSceneReloadWithTheNextLevel(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() / "racer-bench-reload";
    std::filesystem::create_directories(dataDir);
    engine::openStoreIn(dataDir);
    engine::log::setEcho(false);
    {
        engine::World world;
        content::registerGameScenes(world);
        const int levels = static_cast<int>(content::shippedLevelTemplates().size());
        world.loadSceneNow(content::kRaceScene);
        world.frame(1 / 60.f);
        int level = 0;
        for (auto _ : state) {
            level = (level + 1) % levels;
            GameData::SetCurrentLevelIndex(level);
            world.loadScene(content::kRaceScene);
            world.frame(1 / 60.f);  // the scene changes at the end of this frame
            world.frame(1 / 60.f);  // and the new race starts in this one
        }
    }
    engine::closeStore();
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_RaceSceneReloadWithTheNextLevel)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
