#pragma once
// One race of the game's real scenes, headless, at a fixed 1/60 s frame
// (or, for a replay, at the recorded frame times).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/drivers.h"
#include "engine/input/scripted_input.h"
#include "platform/replay.h"

namespace sim {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kSettleFrames = 150;           // after the finish, for the reward to pay in
constexpr long kLongestRace = 10 * 60 * 60;  // frames, when nobody finishes
// Seconds a driver may still be out after the last opponent's finish: past that it is last by more than any
// gap worth measuring, and a driver that cannot get past an obstacle would otherwise race for ten minutes.
constexpr double kBehindTheField = 10.0;

struct Race {
    std::optional<int> level;  // 1-based; else the saved level
    std::uint64_t seed = 1;
    std::optional<engine::ScriptedInput> script;
    std::optional<long> frames;
    std::string dataDir;  // empty: a fresh saved game in memory
    // Nitro and shield packs of each kind in stock at the start; only in the fresh saved game.
    std::optional<int> packs;
    std::optional<engine::replay::Replay> replay;
    // A simulated player in place of a script. As in the game its race goes on past the others' finish, but
    // it stops once every opponent is home and the driver is still kBehindTheField seconds short of the line.
    std::optional<DriverSettings> driver;
    // Called after every frame (tests read positions here).
    std::function<void(engine::World&)> afterFrame;
};

struct CarResult {
    std::string name;
    bool player = false;
    int rank = 0;
    int laps = 0;
    std::optional<double> finishTime;
    int crashes = 0;
};

// A nitro or shield the player fired: where on the track (laps and share of the lane, as the cars are ranked)
// and when on the race clock.
struct PackFired {
    std::string kind;  // "nitro" or "shield"
    double at = 0.0;
    double raceTime = 0.0;
};

struct Result {
    std::int64_t level = 0;  // 1-based (a saved index can be the largest int)
    std::uint64_t seed = 0;
    long frames = 0;
    double raceSeconds = 0.0;
    bool finished = false;
    bool stoppedLast = false;  // stopped early: every opponent home, the driver kBehindTheField seconds behind
    std::string driver;
    std::vector<CarResult> cars;
    std::vector<PackFired> packsFired;
    int cash = 0;
    std::int64_t savedLevel = 0;  // 1-based, as --level counts
    std::vector<std::string> log;
    bool replayed = false;
    std::optional<std::size_t> replayDrift;          // the first path sample that differed from the recording
    std::optional<std::size_t> raceStartFrame;       // the recorded frame that left the menu, as the window shows it
    std::optional<engine::replay::Replay> recorded;  // this race, as a replay
};

// Throws ReplayError for a replay that is not a race.
Result simulate(Race race);

nlohmann::json toJson(const Result& result);
// The JSON report as printed; bytes that are not UTF-8 are replaced.
std::string reportText(const Result& result);

}  // namespace sim
