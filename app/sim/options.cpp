#include "app/sim/options.h"

#include "app/sim/drivers.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace sim {

const char* const kUsage = R"(usage: racer-sim [options]

Races the game's race scene headless, as fast as the machine allows, and
prints one JSON object: every car's rank, laps, finish time and crashes, the
player's cash and saved level after the race, and the log.

  --level N         race level N (1 is the first); default: the saved level.
                    Past the last level the levels cycle, as in the game
  --seed S          the race's random seed, 0 or more (default 1)
  --script FILE     scripted touches, in the window's --script format
  --frames N        stop after N frames (of 1/60 s), at most 216000 (an hour);
                    default: the finish and 2.5 s after it
  --data-dir DIR    race on the saved game in DIR and save into it; default: a fresh one in memory
  --packs N         start with N nitro and N shield packs (0 to 99) in the fresh
                    saved game; not with --data-dir or --replay
  --replay FILE     play a recorded race back instead (on a copy of its saved game)
  --driver NAME     a simulated player drives: hold (accelerator only), steer
                    (moves away from obstacles it sees, and fires a pack it
                    owns into a crowded stretch) or expert (quick, and fires
                    the nitro and shields it owns where it cannot steer clear);
                    the race stops if it is still out 10 s after the last
                    opponent's finish
  --reaction S      the steer driver's reaction time in seconds (default 0.35)
  --help            show this text
)";

namespace {

// The bound has the type of the result, so the comparison never mixes signed with unsigned. For
// the unsigned seed "-1" is already refused by from_chars, which takes no minus sign there; for an
// int "-1" is read and then fails against least.
template <class Number>
Number wholeNumber(const std::string& option, const std::string& text, Number least) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < least)
        throw UsageError(option + " takes a whole number of at least " + std::to_string(least) + ", not '" + text +
                         "'");
    return value;
}

// A race that never finishes still ends.
long frameCount(const std::string& text) {
    const long frames = wholeNumber<long>("--frames", text, 1);
    if (frames > kMostFrames)
        throw UsageError("--frames takes at most " + std::to_string(kMostFrames) + " (an hour of frames), not '" +
                         text + "'");
    return frames;
}

std::string fileName(const std::string& option, std::string text) {
    if (text.empty()) throw UsageError(option + " needs a file");
    return text;
}

float seconds(const std::string& option, const std::string& text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || !(value >= 0.0f && value <= 5.0f))
        throw UsageError(option + " takes seconds from 0 to 5, not '" + text + "'");
    return value;
}

}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inline_;
        if (const auto equals = name.find('='); name.starts_with("--") && equals != std::string::npos) {
            inline_ = name.substr(equals + 1);
            name.resize(equals);
        }
        const auto value = [&]() -> std::string {
            if (inline_) return *inline_;
            if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
            return args[++i];
        };
        if (name == "--help" || name == "-h") {
            if (inline_) throw UsageError(name + " takes no value");
            options.help = true;
        } else if (name == "--level") {
            options.level = wholeNumber<int>(name, value(), 1);
        } else if (name == "--seed") {
            options.seed = wholeNumber<std::uint64_t>(name, value(), 0);
        } else if (name == "--script") {
            options.script = fileName(name, value());
        } else if (name == "--frames") {
            options.frames = frameCount(value());
        } else if (name == "--data-dir") {
            options.dataDir = value();
            if (options.dataDir.empty()) throw UsageError("--data-dir needs a directory");
        } else if (name == "--packs") {
            options.packs = wholeNumber<int>(name, value(), 0);
            if (*options.packs > kMostPacks)
                throw UsageError("--packs takes at most " + std::to_string(kMostPacks) + ", not '" +
                                 std::to_string(*options.packs) + "'");
        } else if (name == "--replay") {
            options.replay = fileName(name, value());
        } else if (name == "--driver") {
            options.driver = value();
            const auto& names = driverNames();
            if (std::find(names.begin(), names.end(), options.driver) == names.end())
                throw UsageError("--driver takes hold, steer or expert, not '" + options.driver + "'");
        } else if (name == "--reaction") {
            options.reaction = seconds(name, value());
        } else {
            throw UsageError("unknown option '" + args[i] + "'");
        }
    }
    if (!options.driver.empty() && !options.script.empty())
        throw UsageError("--driver drives the race itself: it takes no --script");
    if (!options.replay.empty() && (options.level || !options.script.empty() || !options.driver.empty()))
        throw UsageError("--replay plays a recorded race: it takes no --level or --script");
    if (options.packs && (!options.dataDir.empty() || !options.replay.empty()))
        throw UsageError("--packs stocks the simulator's fresh saved game: it takes no --data-dir or --replay");
    return options;
}

}  // namespace sim
