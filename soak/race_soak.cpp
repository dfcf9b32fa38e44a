// Races again and again under the sanitizers: random levels and seeds, random
// steering, pauses and resumes, scene reloads in mid-race, for as long as
// asked. Any failure a frame logs, any exception and any sanitizer report
// counts; the closing line gives the figures.
//
//   race_soak [--seconds N] [--seed S] [--races N]     (scripts/soak.sh MINUTES runs it)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/sim/drivers.h"
#include "content/GameScenes.h"
#include "content/Levels.h"
#include "flow/GameManager.h"
#include "flow/UIManager.h"
#include "garage/GameData.h"
#include "platform/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/store.h"
#include "tests/support/scratch_directory.h"

namespace {

struct Figures {
    long races = 0, finished = 0, reloads = 0, pauses = 0, frames = 0, failures = 0;
};

long readNumber(const char* text, const char* option) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > 10'000'000) {
        std::fprintf(stderr, "race_soak: %s takes a whole number from 1, not '%s'\n", option, text);
        std::exit(2);
    }
    return value;
}

long failuresIn(const std::vector<engine::LogLine>& lines) {
    long count = 0;
    for (const engine::LogLine& line : lines) count += line.level == engine::LogLevel::Error ? 1 : 0;
    return count;
}

// One race: a random level, begun at once, steered at random or by one of the
// simulated players, paused and maybe reloaded on the way, until the player's
// race ends or time runs out.
void race(engine::Random& dice, Figures& figures) {
    const int levels = static_cast<int>(content::levelFileNames().size());
    // Past the end too: the level list's cycle is raced as well.
    GameData::SetCurrentLevelIndex(dice.range(0, levels + 6));

    engine::World world;
    engine::random().setSeed(static_cast<std::uint64_t>(dice.range(1, 1 << 30)));  // the race's own seed
    content::registerGameScenes(world);
    world.loadSceneNow(content::kRaceScene);
    const auto ui = [] { return NewCarController::UIManager::instance.ptr(); };
    const auto manager = [] { return NewCarController::GameManager::instance.ptr(); };
    engine::input().setScreenSize(1280, 720);
    // Half the races a simulated player drives, so its keys meet pauses and reloads too.
    std::unique_ptr<sim::Driver> driver;
    if (dice.value() < 0.5f) {
        const auto& names = sim::driverNames();
        driver = sim::makeDriver({names[static_cast<std::size_t>(dice.range(0, static_cast<int>(names.size())))],
                                  dice.range(0.1f, 0.6f), static_cast<std::uint64_t>(dice.range(1, 1 << 30))});
    }
    bool started = false, held = false;
    int sinceLoad = 0;  // frames since the scene was (re)built: the race starts once the cars are placed
    const int frames = dice.range(600, 5400);  // 10 s to 90 s of racing
    for (int frame = 0; frame < frames; ++frame) {
        if (!started && ui() && sinceLoad > 2) {
            ui()->StartGame();
            started = true;
        }
        // Steering: a finger held down and dragged sideways, lifted now and then.
        const glm::vec2 at(dice.range(200.0f, 1080.0f), 360.0f);
        if (driver) {
            driver->drive(world, engine::input(), 1.0f / 60.0f);
        } else if (!held && dice.value() < 0.2f) {
            engine::input().touchDown(0, at);
            held = true;
        } else if (held && dice.value() < 0.03f) {
            engine::input().touchUp(0);
            held = false;
        } else if (held) {
            engine::input().touchMove(0, at);
        }

        const float roll = dice.value();
        if (ui() && started && roll < 0.002f) {
            ui()->PauseGame();
            for (int paused = dice.range(1, 120); paused > 0; --paused) world.frame(1.0f / 60.0f);
            if (ui()) ui()->ResumeGame();
            ++figures.pauses;
        } else if (roll < 0.003f) {
            world.loadScene(content::kRaceScene);
            started = false;
            sinceLoad = -1;
            ++figures.reloads;
        }
        // Frame times as a real device gives them: mostly steady, sometimes a hitch.
        world.frame(dice.value() < 0.01f ? dice.range(0.05f, 0.3f) : 1.0f / 60.0f);
        ++figures.frames;
        ++sinceLoad;
        if (manager() && manager()->gameEnded) {
            ++figures.finished;
            break;
        }
    }
    ++figures.races;
}

}  // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): an exception ends the run as a failure, with its message
int main(int argc, char** argv) {
    long seconds = 60, races = 0,  // races: 0 for as many as the time allows
        seed = static_cast<long>(std::chrono::system_clock::now().time_since_epoch().count() % 1000000 + 1);
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--seconds")
            seconds = readNumber(argv[i + 1], "--seconds");
        else if (option == "--seed")
            seed = readNumber(argv[i + 1], "--seed");
        else if (option == "--races")
            races = readNumber(argv[i + 1], "--races");
        else {
            std::fprintf(stderr, "usage: race_soak [--seconds N] [--seed S] [--races N]\n");
            return 2;
        }
    }
    if (argc % 2 == 0) {
        std::fprintf(stderr, "usage: race_soak [--seconds N] [--seed S] [--races N]\n");
        return 2;
    }
    engine::log::setEcho(false);
    const testsupport::ScratchDirectory dataDir("racer-soak");
    engine::openStoreIn(dataDir.path());
    engine::Random dice(static_cast<std::uint64_t>(seed));
    Figures figures;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end && (races == 0 || figures.races < races)) {
        engine::log::clear();
        try {
            race(dice, figures);
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "race %ld threw: %s\n", figures.races + 1, failure.what());
            ++figures.failures;
        }
        const long logged = failuresIn(engine::log::lines());
        for (const engine::LogLine& line : engine::log::lines())
            if (line.level == engine::LogLevel::Error)
                std::fprintf(stderr, "race %ld: %s\n", figures.races, line.text.c_str());
        figures.failures += logged;
    }
    engine::closeStore();
    std::printf(
        "soak (seed %ld, %ld s): %ld races (%ld run to the end), %ld frames, %ld pauses, %ld reloads, %ld failures\n",
        seed, seconds, figures.races, figures.finished, figures.frames, figures.pauses, figures.reloads,
        figures.failures);
    return figures.failures == 0 ? 0 : 1;
}
