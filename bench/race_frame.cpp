// One frame of a race, headless, physics, HUD, camera and effects included:
// the player and three AI cars on a loop with sixty obstacles; then races of
// 4, 8 and 16 cars beside their floor, raw Bullet stepping the same bodies.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>

#include "bench/raw_bullet_floor.h"
#include "content/LevelTemplate.h"
#include "content/RaceScene.h"
#include "flow/GameManager.h"
#include "platform/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/store.h"
#include "tests/support/scratch_directory.h"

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

// The same loop on a road wide enough for sixteen lanes 2.5 m apart, with as
// many cars as lanes; the obstacles stand across the lanes in use.
content::LevelData benchLoopWithCars(int cars) {
    content::LevelData level = benchLoop();
    level.roadWidth = 44.0f;
    level.lanes.clear();
    const float firstLane = -1.25f * static_cast<float>(cars - 1);
    for (int i = 0; i < cars; ++i) level.lanes.push_back({firstLane + 2.5f * static_cast<float>(i), i == cars / 2});
    for (std::size_t i = 0; i < level.obstacles.size(); ++i)
        level.obstacles[i].offset = level.lanes[(i * 7) % level.lanes.size()].offset;
    return level;
}

// A race scene in a world of its own, with a fresh store, up to speed with the obstacles in play.
class BenchRace {
public:
    // A store of its own, so that benchmarks run side by side do not share one.
    explicit BenchRace(content::LevelData level) : dataDir_("racer-bench-race") {
        engine::openStoreIn(dataDir_.path());
        engine::log::setEcho(false);
        world_ = std::make_unique<engine::World>();
        content::RaceScene scene = content::buildRaceScene(*world_, {content::levelTemplate(std::move(level))});
        world_->frame(1 / 60.f);
        scene.gameManager->setCarTypesToLoop();  // the cars never run out of road
        engine::Input& input = engine::input();
        input.touchDown(0, glm::vec2(input.screenSize()) * 0.5f);  // starts the race and drives
        for (int i = 0; i < 240; ++i) world_->frame(1 / 60.f);
    }
    ~BenchRace() {
        world_.reset();
        engine::closeStore();
    }

    engine::World& world() { return *world_; }

private:
    testsupport::ScratchDirectory dataDir_;
    std::unique_ptr<engine::World> world_;
};

// Both the race frame and its floor run with 4, 8 and 16 cars, five times each.
void fourEightAndSixteenCars(benchmark::internal::Benchmark* b) {
    b->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

void BM_RaceFrameFourCarsSixtyObstacles(benchmark::State& state) {
    BenchRace race(benchLoop());
    for (auto _ : state) {
        race.world().frame(1 / 60.f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RaceFrameFourCarsSixtyObstacles)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_RaceFrame(benchmark::State& state) {
    BenchRace race(benchLoopWithCars(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        race.world().frame(1 / 60.f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RaceFrame)->Apply(fourEightAndSixteenCars);

// The floor of BM_RaceFrame: one Bullet step of the race's solid bodies, the
// cars put where the race had them at each step.
void BM_RawBulletStep(benchmark::State& state) {
    std::unique_ptr<bench::RawBulletFloor> floor;
    {
        BenchRace race(benchLoopWithCars(static_cast<int>(state.range(0))));
        floor = bench::RawBulletFloor::record(race.world(), 600);
    }
    for (auto _ : state) floor->step();
    if (!floor->touching()) state.SkipWithError("the raw bodies touch nothing");
}
BENCHMARK(BM_RawBulletStep)->Apply(fourEightAndSixteenCars);

}  // namespace
