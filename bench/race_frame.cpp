// One frame of a race: the player and three AI cars driving a loop with sixty
// obstacles, physics, HUD, camera and effects included, headless.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "content/LevelTemplate.h"
#include "content/RaceScene.h"
#include "flow/GameManager.h"
#include "platform/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/store.h"

namespace {

// A round loop of about 1.2 km, so the cars never run out of road while the benchmark runs.
content::LevelData benchLoop() {
    content::LevelData level;
    level.name = "Bench Loop";
    level.closed = true;
    level.laps = 2;
    level.roadWidth = 24.0f;
    constexpr int points = 16;
    constexpr float radius = 190.0f;
    for (int i = 0; i < points; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / points;
        level.roadPoints.push_back({radius * std::sin(a), 0.0f, radius * (1.0f - std::cos(a))});
    }
    level.lanes = {{-7.5f, false}, {-2.5f, true}, {2.5f, false}, {7.5f, false}};
    for (int i = 0; i < 10; ++i) level.checkpoints.push_back(i / 10.0);
    const content::ObstacleKind kinds[] = {content::ObstacleKind::Block, content::ObstacleKind::Swing,
                                           content::ObstacleKind::Spin};
    const float offsets[] = {-7.5f, 2.5f, 7.5f, -2.5f, 5.0f, -5.0f};
    for (int i = 0; i < 60; ++i) {
        content::ObstacleData obstacle;
        obstacle.at = 0.02 + 0.96 * i / 60.0;
        obstacle.offset = offsets[i % 6];
        obstacle.kind = kinds[i % 3];
        if (obstacle.offset == -2.5f) obstacle.triggerDistance = 15.0f;
        level.obstacles.push_back(obstacle);
    }
    return level;
}

void BM_RaceFrameFourCarsSixtyObstacles(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() / "racer-bench-race";
    std::filesystem::create_directories(dataDir);
    engine::openStoreIn(dataDir);
    engine::log::setEcho(false);
    {
        engine::World world;
        content::RaceScene scene = content::buildRaceScene(world, {content::levelTemplate(benchLoop())});
        world.frame(1 / 60.f);
        scene.gameManager->setCarTypesToLoop();  // the cars never run out of road
        engine::Input& input = engine::input();
        input.touchDown(0, glm::vec2(input.screenSize()) * 0.5f);  // starts the race and drives
        for (int i = 0; i < 240; ++i) world.frame(1 / 60.f);  // up to speed, obstacles in play

        for (auto _ : state) {
            world.frame(1 / 60.f);
            benchmark::ClobberMemory();
        }
    }
    engine::closeStore();
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_RaceFrameFourCarsSixtyObstacles)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
