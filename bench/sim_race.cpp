// Whole races in the simulator, on one core: level 1 from the start-up card
// to the finish (and the reward paid in), and 30 s of racing.
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/sim/simulation.h"
#include "platform/engine/log.h"

namespace {

sim::Race drivenRace(std::optional<long> frames) {
    std::istringstream script("2.5 down 0.5 0.4\n2.6 up\n3.0 down 0.5 0.4\n");
    sim::Race race;
    race.level = 1;
    race.seed = 7;
    race.script = engine::ScriptedInput::parse(script, "drive");
    race.frames = frames;
    return race;
}

void runRaces(benchmark::State& state, std::optional<long> frames) {
    engine::log::setEcho(false);
    double raceSeconds = 0.0;
    for (auto _ : state) {
        const sim::Result result = sim::simulate(drivenRace(frames));
        raceSeconds = static_cast<double>(result.frames) * sim::kFrameTime;
        benchmark::DoNotOptimize(result.cash);
    }
    state.counters["races_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["game_seconds_per_race"] = raceSeconds;
}

void BM_SimulatedRaceLevel1ToTheFinish(benchmark::State& state) { runRaces(state, std::nullopt); }
BENCHMARK(BM_SimulatedRaceLevel1ToTheFinish)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

void BM_SimulatedThirtySecondsOfRacing(benchmark::State& state) { runRaces(state, 30 * 60); }
BENCHMARK(BM_SimulatedThirtySecondsOfRacing)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

}  // namespace
