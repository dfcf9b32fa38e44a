// Whole races in the simulator, on one core: a level from the start-up card
// to the finish (and the reward paid in), and 30 s of racing on the first
// boss level (two laps, about 41 s long).
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/sim/simulation.h"
#include "platform/engine/log.h"

namespace {

sim::Race drivenRace(int level, std::optional<long> frames) {
    std::istringstream script("2.5 down 0.5 0.4\n2.6 up\n3.0 down 0.5 0.4\n");
    sim::Race race;
    race.level = level;
    race.seed = 7;
    race.script = engine::ScriptedInput::parse(script, "drive");
    race.frames = frames;
    return race;
}

void runRaces(benchmark::State& state, int level, std::optional<long> frames) {
    engine::log::setEcho(false);
    double raceSeconds = 0.0;
    for (auto _ : state) {
        const sim::Result result = sim::simulate(drivenRace(level, frames));
        raceSeconds = static_cast<double>(result.frames) * sim::kFrameTime;
        benchmark::DoNotOptimize(result.cash);
    }
    state.counters["races_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["game_seconds_per_race"] = raceSeconds;
}

void BM_SimulatedRaceLevel1ToTheFinish(benchmark::State& state) { runRaces(state, 1, std::nullopt); }
BENCHMARK(BM_SimulatedRaceLevel1ToTheFinish)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

void BM_SimulatedBossLevel6ToTheFinish(benchmark::State& state) { runRaces(state, 6, std::nullopt); }
BENCHMARK(BM_SimulatedBossLevel6ToTheFinish)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

// The start tap comes 3 s in: 33 s of frames hold 30 s of racing.
void BM_SimulatedThirtySecondsOfRacing(benchmark::State& state) { runRaces(state, 6, 33 * 60); }
BENCHMARK(BM_SimulatedThirtySecondsOfRacing)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

}  // namespace
