// One frame of a classic race: the player's and the AI's raycast-vehicle
// cars on the first level with its crates, physics, HUD and camera included,
// headless. A finished race is started again outside the timing.
#include <benchmark/benchmark.h>

#include "content/LegacyScene.h"
#include "legacy/GameUIManager.h"
#include "platform/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/store.h"
#include "platform/savefile.h"
#include "tests/support/scratch_directory.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// From the scene's start to a race in full swing: the player past 80 km/h and the AI car away.
void startRace(engine::World& world) {
    world.loadSceneNow(content::kLegacySceneIndex);
    engine::Input& input = engine::input();
    input.touchDown(0, glm::vec2(input.screenSize()) * glm::vec2(0.5f, 0.55f));
    for (int i = 0; i < 300; ++i) world.frame(kFrame);
}

void BM_LegacyRaceFrame(benchmark::State& state) {
    const testsupport::ScratchDirectory dataDir("racer-bench-legacy");
    engine::openStoreIn(dataDir.path());
    engine::setSaveDataDirectory(dataDir.path());
    engine::log::setEcho(false);
    {
        engine::World world;
        content::registerLegacyScene(world);
        startRace(world);
        for (auto _ : state) {
            world.frame(kFrame);
            benchmark::ClobberMemory();
            if (GameUIManager::Agent->Levelfinished) {
                state.PauseTiming();
                engine::input().touchUp(0);
                world.frame(kFrame);
                startRace(world);
                state.ResumeTiming();
            }
        }
    }
    engine::setSaveDataDirectory({});
    engine::closeStore();
}
BENCHMARK(BM_LegacyRaceFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
