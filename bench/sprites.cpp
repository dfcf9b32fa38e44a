// How long the interface pictures take to paint at start, all of them and the dearest kinds.
#include <benchmark/benchmark.h>

#include "content/generated/Sprites.h"

namespace {

using namespace content::generated;

void BM_AllSprites(benchmark::State& state) {
    for (auto _ : state)
        for (const SpriteDesign& design : spriteDesigns()) benchmark::DoNotOptimize(paintSprite(design));
}
BENCHMARK(BM_AllSprites)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_OneSprite(benchmark::State& state) {
    const SpriteDesign& design = spriteDesigns()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(design.name);
    for (auto _ : state) benchmark::DoNotOptimize(paintSprite(design));
}
// A round badge, the wide button and a rank rosette.
BENCHMARK(BM_OneSprite)->Arg(0)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
