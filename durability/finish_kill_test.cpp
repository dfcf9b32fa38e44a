// Kills a game that is finishing races, again and again, and checks that no
// race's reward is lost once its finish was acknowledged: the saved level and
// the saved cash always agree, whenever the kill lands (in the coin flight,
// in the reload, inside the finish's save).
//
// The child loads the race scene, wins the race at once, reports the level
// and cash it saved, then lets the coins fly for a random number of frames and
// reloads for the next race. Every race is won, so a save at level L holds
// the starting cash plus L rewards. Runs build on each other's files; the
// kill comes at a random moment after the child's first finish.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "content/LevelFile.h"
#include "content/LevelTemplate.h"
#include "content/RaceScene.h"
#include "durability/harness.h"
#include "flow/GameManager.h"
#include "garage/GameData.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "race/RaceRules.h"
#include "tests/support/scratch_directory.h"

namespace {

using NewCarController::GameManager;

constexpr float kFrame = 1.0f / 60.0f;

struct Finish {
    int level;
    int cash;
};

const char* kSprint = R"({ "name": "Sprint", "road": { "width": 24, "points": [[0,0,0], [0,0,80], [0,0,160]] },
    "lanes": [ { "offset": 0, "player": true } ], "checkpoints": [0.1, 0.5], "finish": 0.9 })";

[[noreturn]] void finishRacesUntilKilled(const std::filesystem::path& directory, int reportTo, unsigned seed) {
    if (!engine::openStoreIn(directory).persistent()) _exit(3);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> coinFrames(0, 180);  // up to 3 s: the coins take about 2.5
    engine::World world;
    const std::vector<engine::Template> levels{content::levelTemplate(content::parseLevel(kSprint, "sprint"))};
    world.addScene(GameManager::kRaceScene, [&](engine::World& w) { content::buildRaceScene(w, levels); });
    for (;;) {
        world.loadSceneNow(GameManager::kRaceScene);
        world.frame(kFrame);
        GameManager::instance->playerFinished(1);
        const Finish saved{GameData::GetCurrentLevelIndex(), GameData::GetCurrentCash()};
        if (write(reportTo, &saved, sizeof saved) != sizeof saved) _exit(5);
        for (int i = coinFrames(random); i > 0; --i) world.frame(kFrame);
    }
}

// The last finish the child reported before it died.
Finish lastAcknowledged(int readFrom) {
    Finish finish{0, GameData::kCash.defaultValue}, last = finish;
    while (read(readFrom, &finish, sizeof finish) == sizeof finish) last = finish;
    return last;
}

}  // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): an exception ends the run as a failure, with its message
int main(int argc, char** argv) {
    const durability::HarnessOptions options = durability::parseHarnessOptions(argc, argv, 8);
    engine::log::setEcho(false);
    const testsupport::ScratchDirectory scratch("racer-finish-kill");
    const std::filesystem::path& directory = scratch.path();
    std::mt19937 random(static_cast<unsigned>(options.seed));
    // Counted from the first finish: a few races' worth, so the kill lands in
    // every part of one (the save, the coin flight, the reload).
    std::uniform_int_distribution<int> delayMicroseconds(0, 800000);

    int lost = 0, disagreeing = 0, unclean = 0, failed = 0, finishes = 0;
    const auto started = std::chrono::steady_clock::now();
    Finish acknowledged{0, GameData::kCash.defaultValue};
    for (int run = 0; run < options.runs; ++run) {
        const unsigned childSeed = static_cast<unsigned>(random());
        const auto childRun = durability::startReportingChild(
            [&](int reportEnd) { finishRacesUntilKilled(directory, reportEnd, childSeed); });
        if (!childRun) return 1;
        const pid_t child = childRun->pid;
        const int reports = childRun->reports;
        Finish first{};
        if (read(reports, &first, sizeof first) == sizeof first && first.level > acknowledged.level)
            acknowledged = first;
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const Finish reported = lastAcknowledged(reports);
        close(reports);
        if (!WIFSIGNALED(status)) ++failed;  // the child stopped by itself
        if (reported.level > acknowledged.level) acknowledged = reported;

        auto reopened = engine::KeyValueStore::openIn(directory);
        const Finish found{reopened->getInt(GameData::kCurrentLevelIndex.name, 0),
                           reopened->getInt(GameData::kCash.name, GameData::kCash.defaultValue)};
        finishes = found.level;
        if (found.level < acknowledged.level || found.cash < acknowledged.cash) {
            ++lost;
            std::fprintf(stderr, "run %d: acknowledged level %d cash %d, found level %d cash %d\n", run,
                         acknowledged.level, acknowledged.cash, found.level, found.cash);
        }
        if (found.cash != GameData::kCash.defaultValue + found.level * race_rules::kWinReward) {
            ++disagreeing;
            std::fprintf(stderr, "run %d: level %d saved with cash %d\n", run, found.level, found.cash);
        }
        if (!durability::opensClean(*reopened, directory)) {
            ++unclean;
            std::fprintf(stderr, "run %d: the store did not open clean\n", run);
        }
    }
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "finish kill -9: %d runs in %.0f s, %d races finished in all, %d acknowledged rewards lost, %d saves whose "
        "level and cash disagree, %d unclean opens, %d children that stopped early\n",
        options.runs, seconds, finishes, lost, disagreeing, unclean, failed);
    return lost == 0 && disagreeing == 0 && unclean == 0 && failed == 0 ? 0 : 1;
}
