#pragma once
// The simulator's command line: --opt VALUE or --opt=VALUE.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sim {

// A bad command line: the message says what and the program exits with code 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Options {
    std::optional<int> level;  // 1 is the first; else the saved level
    std::uint64_t seed = 1;
    std::string script;
    std::optional<long> frames;  // else until the finish
    std::string dataDir;         // else a fresh saved game in memory
    std::optional<int> packs;    // nitro and shield packs of each kind in the fresh saved game
    std::string replay;
    std::string driver;  // a simulated player instead of a script
    float reaction = 0.35f;
    bool help = false;
};

constexpr long kMostFrames = 60L * 60 * 60;  // an hour of 1/60 s frames
constexpr int kMostPacks = 99;

extern const char* const kUsage;

// Throws UsageError.
Options parseOptions(const std::vector<std::string>& args);

}  // namespace sim
