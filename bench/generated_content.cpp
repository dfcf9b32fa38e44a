// How long the game's generated content takes to make at start: every sound
// clip, the car models, and one level's road and scenery.
#include <benchmark/benchmark.h>

#include "content/LevelFile.h"
#include "content/generated/CarModels.h"
#include "content/generated/RoadMeshes.h"
#include "content/generated/RoadPath.h"
#include "content/generated/Scenery.h"
#include "content/generated/SoundClips.h"
#include "content/generated/Textures.h"
#include "platform/engine.h"
#include "platform/splines.h"

namespace {

using namespace content::generated;

// DoNotOptimize keeps the compiler from dropping a call whose result is not used, here and in the
// benchmarks below.
void BM_AllSoundClips(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(makeSoundClips());
}
// Only the mean, median and spread of the three runs are printed.
BENCHMARK(BM_AllSoundClips)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_EngineLoop(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engineLoop("engine", {46.0f, 1.0f, 1.0}));
}
BENCHMARK(BM_EngineLoop)->Unit(benchmark::kMillisecond);

void BM_RaceMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(raceMusic());
}
BENCHMARK(BM_RaceMusic)->Unit(benchmark::kMillisecond);

void BM_MenuMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(menuMusic());
}
BENCHMARK(BM_MenuMusic)->Unit(benchmark::kMillisecond);

// One iteration makes the whole set, so divide by kCarModelCount for the cost of one car's body
// and wheel.
void BM_TenCarsAndWheels(benchmark::State& state) {
    for (auto _ : state)
        for (int id = 0; id < kCarModelCount; ++id) {
            benchmark::DoNotOptimize(carBodyModel(id));
            benchmark::DoNotOptimize(wheelModel(id));
        }
}
BENCHMARK(BM_TenCarsAndWheels)->Unit(benchmark::kMillisecond);

// The two textures are timed together as one figure.
void BM_Textures(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(grassTexture());
        benchmark::DoNotOptimize(crateTexture());
    }
}
BENCHMARK(BM_Textures)->Unit(benchmark::kMillisecond);

// The longest shipped level's road, kerbs, verges, scenery and hills.
void BM_LevelVisuals(benchmark::State& state) {
    // Reading the level and building the spline and the lane list come before the loop; only the
    // making of the visuals is timed.
    engine::World world;
    const content::LevelData level = content::loadLevelFile(content::levelsDirectory() / "canyon_run.json");
    auto& centre = world.createObject("road").addComponent<TrackSpline>();
    std::vector<SplinePoint> points;
    for (const glm::vec3& p : level.roadPoints) points.push_back({p, {0, 1, 0}});
    centre.setPoints(points, level.closed);
    std::vector<float> lanes;
    for (const auto& lane : level.lanes) lanes.push_back(lane.offset);
    for (auto _ : state) {
        // The road is sampled inside the loop, as the next two calls read the path and its cost
        // belongs to the figure. The call takes half the road's width: a 24 m road gives 12.
        const RoadPath path = sampleRoad(centre, level.roadWidth * 0.5f, 2.0f);
        benchmark::DoNotOptimize(roadMeshes(path, lanes, -0.3f, 80.0f));
        // Passes a distance 1 m outside the kerb: with a half width of 12 that is 13 plus
        // kKerbWidth.
        benchmark::DoNotOptimize(sceneryStretches(path, path.halfWidth + kKerbWidth + 1.0f, -0.3f, 80.0f, 7));
        benchmark::DoNotOptimize(hillsMesh({0, 0, 270}, 450.0f, -0.3f, 7));
    }
}
BENCHMARK(BM_LevelVisuals)->Unit(benchmark::kMillisecond);

}  // namespace
