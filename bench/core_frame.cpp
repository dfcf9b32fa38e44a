// One frame of 1,000 objects, each carrying four components with onFrame.
#include <benchmark/benchmark.h>

#include "platform/engine.h"

namespace {

class Spin : public engine::Component {
public:
    float angle = 0;
    void onFrame(float dt) override { angle += 90.0f * dt; }
};

// Each timed iteration makes 4,000 onFrame calls of one multiply and one add, so little hides the
// engine's cost of reaching them.
void BM_FrameOf1000ObjectsWith4Components(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 1000; ++i) {
        auto& o = world.createObject("o");
        for (int c = 0; c < 4; ++c) o.addComponent<Spin>();
    }
    // Work done only on a component's first frame stays out of the timing.
    world.frame(1 / 60.f);
    for (auto _ : state) {
        world.frame(1 / 60.f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameOf1000ObjectsWith4Components)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
