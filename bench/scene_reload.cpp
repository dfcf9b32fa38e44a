// Leaving a race: the race scene loaded again with the next level, through
// to the first frame of the new race (its level, cars and HUD set up), headless.
#include <benchmark/benchmark.h>

#include "content/GameScenes.h"
#include "content/Levels.h"
#include "garage/GameData.h"
#include "platform/engine.h"
#include "platform/engine/store.h"
#include "tests/support/scratch_directory.h"

namespace {

void BM_RaceSceneReloadWithTheNextLevel(benchmark::State& state) {
    const testsupport::ScratchDirectory dataDir("racer-bench-reload");
    engine::openStoreIn(dataDir.path());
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
}
BENCHMARK(BM_RaceSceneReloadWithTheNextLevel)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
