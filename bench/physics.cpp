// One physics step of a race: four car bodies driving on a 20,000-triangle
// road among 60 static obstacles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/engine.h"
#include "platform/engine/physics.h"

namespace {

// 1000 segments x 10 quads across = 20,000 triangles, normals up.
std::shared_ptr<engine::TriangleMesh> road() {
    // Each segment is 2 m long and each quad 1.2 m wide; a row holds 11 vertices, one more than
    // the quads between them.
    constexpr int segments = 1000, across = 10;
    constexpr float length = 2000.0f, width = 12.0f;
    auto mesh = std::make_shared<engine::TriangleMesh>();
    for (int i = 0; i <= segments; ++i) {
        const float z = length * static_cast<float>(i) / segments;
        // Gentle waves, 0.5 m up and down over about 251 m, so the cars cross slopes too.
        const float y = 0.5f * std::sin(z / 40.0f);
        for (int k = 0; k <= across; ++k)
            mesh->vertices.push_back({width * (static_cast<float>(k) / across - 0.5f), y, z});
    }
    const auto at = [](int i, int k) { return static_cast<std::uint32_t>(i * (across + 1) + k); };
    for (int i = 0; i < segments; ++i)
        for (int k = 0; k < across; ++k) {
            mesh->indices.insert(mesh->indices.end(), {at(i, k), at(i + 1, k), at(i, k + 1)});
            mesh->indices.insert(mesh->indices.end(), {at(i, k + 1), at(i + 1, k), at(i + 1, k + 1)});
        }
    return mesh;
}

void BM_PhysicsStep(benchmark::State& state) {
    engine::World world;
    engine::Object& ground = world.createObject("Road");
    ground.setLayer(engine::layers::Road);
    ground.addComponent<engine::MeshCollider>().setMesh(road());
    for (int i = 0; i < 60; ++i) {
        engine::Object& obstacle = world.createObject("Obstacle");
        obstacle.setTag("Obstacle");
        obstacle.setLayer(engine::layers::Obstacle);
        // Along both road edges, where the cars pass them close by.
        obstacle.transform().setPosition({i % 2 ? 5.5f : -5.5f, 1.5f, 20.0f + 30.0f * i});
        obstacle.addComponent<engine::BoxCollider>().setSize({1.5f, 2.0f, 1.5f});
    }
    std::vector<engine::RigidBody*> cars;
    for (int i = 0; i < 4; ++i) {
        engine::Object& car = world.createObject("Car");
        car.transform().setPosition({static_cast<float>(i) * 2.5f - 3.75f, 1.0f, 5.0f});
        car.addComponent<engine::BoxCollider>().setSize({1.8f, 1.0f, 4.0f});
        auto& rb = car.addComponent<engine::RigidBody>();
        rb.setMass(1200.0f);
        rb.setConstraints(engine::RigidBodyConstraints::FreezeRotationX |
                          engine::RigidBodyConstraints::FreezeRotationZ);
        cars.push_back(&rb);
    }
    for (int i = 0; i < 25; ++i) world.frame(engine::Time::fixedDeltaTime);  // cars settle on the road

    for (auto _ : state) {
        for (engine::RigidBody* rb : cars) {
            engine::Transform& t = rb->transform();
            if (t.position().z > 1900.0f) t.setPosition({t.position().x, 1.0f, 5.0f});  // back to the start
            rb->setVelocity({0.0f, rb->velocity().y, 30.0f});
        }
        world.frame(engine::Time::fixedDeltaTime);  // exactly one physics step
    }
    if (cars[0]->transform().position().y < -1.0f) state.SkipWithError("the cars fell off the road");
}
BENCHMARK(BM_PhysicsStep)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
