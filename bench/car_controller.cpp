// Physics steps of raycast-vehicle cars driving a straight road, headless.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/carcontroller.h"
#include "platform/engine.h"
#include "platform/engine/physics.h"
#include "platform/splines.h"

namespace {

// Two vertices every 4 m, from z = -20: the 100,000 m road below has 25,000 sections and ends at z
// = 99,980, so the lane's spline lies within it at both ends.
std::shared_ptr<engine::TriangleMesh> longRoad(float length, float width) {
    auto mesh = std::make_shared<engine::TriangleMesh>();
    const int sections = static_cast<int>(length / 4.0f);
    for (int i = 0; i <= sections; ++i)
        for (float x : {-width / 2, width / 2})
            mesh->vertices.push_back({x, 0.0f, 4.0f * static_cast<float>(i) - 20.0f});
    for (int i = 0; i < sections; ++i) {
        const auto a = static_cast<std::uint32_t>(2 * i);
        // Rows are two vertices wide, left then right, so a + 2 is the left one of the next row;
        // this winding turns both triangles' normals up.
        mesh->indices.insert(mesh->indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    return mesh;
}

void BM_PhysicsCarsOneStep(benchmark::State& state) {
    engine::log::setEcho(false);
    engine::World world;
    engine::Object& road = world.createObject("Road");
    road.setLayer(engine::layers::Road);
    road.addComponent<engine::MeshCollider>().setMesh(longRoad(100000.0f, 24.0f));
    auto& spline = world.createObject("Lane").addComponent<TrackSpline>();
    spline.setPoints({{{0, 0, -10}}, {{0, 0, 99000}}}, false);
    for (int i = 0; i < state.range(0); ++i) {
        engine::Object& car = world.createObject("Car");
        const int column = i % 4, row = i / 4;
        car.transform().setPosition({-6.0f + 4.0f * static_cast<float>(column), 0.5f, 8.0f * static_cast<float>(row)});
        carcontrol::PhysicsCarParts parts = carcontrol::buildPhysicsCar(car);
        parts.car->spline = spline;
        parts.car->maxSpeedKmh = 60.0f;  // slow enough to stay on the road for the whole run
        parts.control->giveControl();
    }
    for (int i = 0; i < 100; ++i) world.frame(engine::Time::fixedDeltaTime);
    for (auto _ : state) {
        world.frame(engine::Time::fixedDeltaTime);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PhysicsCarsOneStep)
    ->Arg(2)
    ->Arg(8)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
