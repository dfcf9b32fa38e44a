// The headless simulator: one race of the game's real scenes, as fast as the
// machine allows, reported as one JSON object on stdout.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/sim/options.h"
#include "app/sim/simulation.h"
#include "platform/engine/log.h"

int main(int argc, char** argv) {
    sim::Race race;
    try {
        const sim::Options options = sim::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::fputs(sim::kUsage, stdout);
            return 0;
        }
        race.level = options.level;
        race.seed = options.seed;
        race.frames = options.frames;
        race.dataDir = options.dataDir;
        race.packs = options.packs;
        if (!options.driver.empty()) race.driver = sim::DriverSettings{options.driver, options.reaction, options.seed};
        if (!options.script.empty()) race.script = engine::ScriptedInput::load(options.script);
        if (!options.replay.empty()) race.replay = engine::replay::load(options.replay);
    } catch (const sim::UsageError& problem) {
        std::fprintf(stderr, "racer-sim: %s\n\n%s", problem.what(), sim::kUsage);
        return 2;
    } catch (const engine::ScriptError& problem) {
        std::fprintf(stderr, "racer-sim: %s\n", problem.what());
        return 2;
    } catch (const engine::replay::ReplayError& problem) {
        std::fprintf(stderr, "racer-sim: %s\n", problem.what());
        return 2;
    }
    try {
        engine::log::setEcho(false);  // the log goes into the report
        const sim::Result result = sim::simulate(std::move(race));
        std::cout << sim::reportText(result) << '\n';
        return 0;
    } catch (const engine::replay::ReplayError& problem) {
        std::fprintf(stderr, "racer-sim: %s\n", problem.what());
        return 2;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "racer-sim: %s\n", failure.what());
        return 1;
    }
}
