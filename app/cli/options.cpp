/*
 * Turns the racer command line into an Options value, a help request or a single error message.
 * parseCommandLine walks the arguments once from left to right, splits off a joined value, and
 * either switches on the field flagNamed points at or, once takesValue knows the name, lets apply
 * convert and store the value. Converters reject bad input by throwing Refused, which
 * parseCommandLine catches and keeps as text. parseCommandLineOrExit wraps this for main():
 * printing and exiting happen there alone, so parseCommandLine can be called without ending the
 * process.
 */
#include "app/cli/options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace cli {

const char* const kUsage = R"(usage: racer [options]

  --level N           play level N (1 is the first) from now on: saves it as
                      the current level before the game opens
  --quality Q         graphics quality from now on, as the settings' buttons save it:
                      0 full, 1 high, 2 medium, 3 low
  --legacy            open the classic race (it shares the saved level, car and cash)
  --plain-road        fly along the level's road with nothing but the road and the
                      sky: the floor to measure the race's frame times against
  --data-dir DIR      keep saved progress in DIR
  --window WxH        window size in pixels (default 1280x720)
  --render-scale F    draw the 3D scene at F times the window's resolution (0.25..1)
  --stats             show the frame rate; print the start-up time and frame times at exit
  --verbose           also print the game's debug lines (car states and the like);
                      RACER_LOG=debug does the same
  --screenshot FILE   write a PNG of the window after --after seconds, then quit
  --after SECONDS     when to take the screenshot (0..3600, default 3)
  --script FILE       play scripted input (see engine/input/scripted_input.h)
  --replay FILE       play a recorded race back (races are kept in DATA-DIR/replays)
  --gl KIND           desktop (OpenGL 3.3 core) or es (OpenGL ES 3.0); default: desktop, else es
  --help              show this text

Every option with a value also takes the form --option=VALUE.
Hold the left mouse button to drive, drag sideways to steer; or hold Up or
Space to drive, Left/Right to steer, N nitro, S shield, P or Esc pause; or a
gamepad: right trigger or A to drive, left stick to steer, X nitro, Y shield,
Start pause. Close the window or press QUIT on the menu to quit.
)";

namespace {

// Carries a message for the user up to the catch in parseCommandLine. That catch takes this type
// alone, so a converter that lets another exception out would send it past the error text to the
// caller.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string inQuotes(std::string_view text) { return "'" + std::string(text) + "'"; }

// A finite decimal number in [lowest, highest]; strtod alone takes "nan", "inf"
// and "1e400".
double numberIn(std::string_view option, const std::string& text, double lowest, double highest, const char* unit) {
    char* end = nullptr;
    const double value = text.empty() ? 0.0 : std::strtod(text.c_str(), &end);
    // Comparing end with the end of the text refuses trailing characters: for "0.5x" strtod stops
    // at the x. The empty test comes first because end is still null then. "1e400" is consumed
    // whole but comes back infinite, so isfinite is what refuses it.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value))
        throw Refused(std::string(option) + " needs a number, not " + inQuotes(text));
    // Both bounds are allowed values. %g drops trailing zeros, so "--after 4000" reads "--after
    // takes 0 to 3600 seconds, not '4000'".
    if (value < lowest || value > highest) {
        char range[96];
        std::snprintf(range, sizeof range, " takes %g to %g%s, not ", lowest, highest, unit);
        throw Refused(std::string(option) + range + inQuotes(text));
    }
    return value;
}

// Digits only: "1.5", "+3" and "0x10" are refused rather than half-read.
bool wholeNumber(std::string_view text, int& value) {
    // from_chars reads a minus sign for an int, so the first character is tested here. Callers
    // rely on this: a successful result is never negative.
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "9999999999" is all digits but sets error because it does not fit an
    // int, while "12a" sets no error and leaves end before the a.
    return error == std::errc() && end == text.data() + text.size();
}

int qualityFrom(const std::string& text) {
    int quality = 0;
    // Only the upper bound needs a test, since wholeNumber has already refused a sign.
    if (!wholeNumber(text, quality) || quality > 3)
        throw Refused("--quality takes 0, 1, 2 or 3, not " + inQuotes(text));
    return quality;
}

int levelFrom(const std::string& text) {
    int level = 0;
    // 0 is refused because Options::level uses it for "the saved level". How many levels exist is
    // not checked here.
    if (!wholeNumber(text, level) || level < 1)
        throw Refused("--level takes a whole number from 1, not " + inQuotes(text));
    return level;
}

void readWindowSize(const std::string& text, Options& options) {
    const std::size_t x = text.find('x');
    int width = 0, height = 0;
    // The npos test must come first, as npos + 1 would wrap round to 0 in the second substr.
    // "1280x720" splits at index 4 into "1280" and "720". With "1x2x3" the rest is "2x3", which
    // wholeNumber refuses.
    if (x == std::string::npos || !wholeNumber(std::string_view(text).substr(0, x), width) ||
        !wholeNumber(std::string_view(text).substr(x + 1), height) || width < 64 || height < 64 || width > 16384 ||
        height > 16384)
        throw Refused("--window takes WIDTHxHEIGHT from 64 to 16384, such as 1280x720, not " + inQuotes(text));
    // Written only after both halves have passed, so a refused size leaves the defaults alone.
    options.windowWidth = width;
    options.windowHeight = height;
}

std::string scriptFrom(const std::string& text) {
    std::error_code error;
    // The overload with an error code returns false where the other would throw filesystem_error,
    // which parseCommandLine does not catch. A missing file, a directory and an unreadable path
    // thus all end in the same message.
    if (!std::filesystem::is_regular_file(text, error))
        throw Refused("--script needs an input script file; " + inQuotes(text) + " is not one");
    return text;
}

std::string dataDirFrom(const std::string& text) {
    // An empty directory would quietly mean the working directory.
    if (text.empty()) throw Refused("--data-dir needs a directory, not an empty name");
    return text;
}

// An unset variable arrives here as an empty text. Any other unknown value fails the whole command
// line, just as a bad option does.
bool verboseFromEnvironment(std::string_view racerLog) {
    if (racerLog == "debug") return true;
    if (racerLog.empty() || racerLog == "info") return false;
    throw Refused("RACER_LOG takes debug or info, not " + inQuotes(racerLog));
}

GraphicsApi graphicsFrom(const std::string& text) {
    if (text == "desktop") return GraphicsApi::Desktop;
    if (text == "es") return GraphicsApi::Es;
    throw Refused("--gl takes desktop or es, not " + inQuotes(text));
}

// The options that take no value: the setting each switches on, or null.
bool* flagNamed(std::string_view name, Options& options) {
    // The pointer leads into the caller's options, so it is valid only as long as they are. Null
    // tells parseCommandLine to try the name as an option with a value.
    if (name == "--stats") return &options.stats;
    if (name == "--legacy") return &options.legacy;
    if (name == "--plain-road") return &options.plainRoad;
    if (name == "--verbose") return &options.verbose;
    return nullptr;
}

bool takesValue(std::string_view name) {
    // Keep this list in step with apply. A name missing here is refused as unknown even if apply
    // has a branch for it; a name listed here without a branch there would be accepted and do
    // nothing.
    for (std::string_view option : {"--level", "--quality", "--data-dir", "--window", "--render-scale", "--screenshot",
                                    "--after", "--script", "--replay", "--gl"})
        if (name == option) return true;
    return false;
}

// Expects a name that takesValue has accepted, since an unknown one falls through without an
// error. An option given twice simply overwrites its field, so the last one wins.
void apply(std::string_view name, const std::string& value, Options& options, bool& afterGiven) {
    if (name == "--level")
        options.level = levelFrom(value);
    else if (name == "--quality")
        options.quality = qualityFrom(value);
    else if (name == "--data-dir")
        options.dataDir = dataDirFrom(value);
    else if (name == "--window")
        readWindowSize(value, options);
    else if (name == "--render-scale")
        options.renderScale = static_cast<float>(numberIn(name, value, 0.25, 1.0, ""));
    else if (name == "--screenshot") {
        if (value.empty()) throw Refused("--screenshot needs a file name");
        options.screenshotFile = value;
    } else if (name == "--after") {
        options.screenshotAfter = numberIn(name, value, 0.0, 3600.0, " seconds");
        // "--after 0" stores the same 0.0 as the default, so this flag is what tells the two apart
        // when the 3 second default is filled in.
        afterGiven = true;
    } else if (name == "--script") {
        options.script = scriptFrom(value);
    } else if (name == "--replay") {
        if (value.empty()) throw Refused("--replay needs a replay file");
        options.replay = value;
    } else if (name == "--gl")
        options.graphics = graphicsFrom(value);
}

}  // namespace

ParsedCommandLine parseCommandLine(int argc, const char* const* argv, const char* racerLog) {
    ParsedCommandLine parsed;
    bool afterGiven = false;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string argument = argv[i];
            // The split is at the first '=', so "--script=a=b" gives the name "--script" and the
            // value "a=b".
            const std::size_t equals = argument.find('=');
            const bool joined = argument.starts_with("--") && equals != std::string::npos;
            const std::string name = joined ? argument.substr(0, equals) : argument;
            if (name == "--help" || name == "-h") {
                if (joined) throw Refused(name + " takes no value");
                parsed.help = true;
                // Help ends the parse at once: later arguments and RACER_LOG are not looked at,
                // but a bad argument before it has already been refused.
                return parsed;
            }
            if (bool* flag = flagNamed(name, parsed.options)) {
                if (joined) throw Refused(name + " takes no value");
                *flag = true;
                continue;
            }
            if (!takesValue(name)) throw Refused("unknown option " + inQuotes(argument));
            std::string value;
            if (joined)
                value = argument.substr(equals + 1);
            else if (i + 1 < argc)
                value = argv[++i];
            else
                throw Refused(name + " needs a value");
            apply(name, value, parsed.options, afterGiven);
        }
        // The variable can only switch verbose on, so "info" does not undo --verbose. Null is
        // replaced first because a string_view must not be built from a null pointer.
        if (verboseFromEnvironment(racerLog ? racerLog : "")) parsed.options.verbose = true;
    } catch (const Refused& refused) {
        // Options read before the bad one stay set in parsed, so callers must test error before
        // using them.
        parsed.error = refused.what();
        return parsed;
    }
    // Waits until the loop is over so that --after and --screenshot may come in either order.
    if (!parsed.options.screenshotFile.empty() && !afterGiven) parsed.options.screenshotAfter = 3.0;
    return parsed;
}

Options parseCommandLineOrExit(int argc, const char* const* argv) {
    ParsedCommandLine parsed = parseCommandLine(argc, argv, std::getenv("RACER_LOG"));
    if (parsed.help) {
        std::fputs(kUsage, stdout);
        std::exit(0);
    }
    if (!parsed.error.empty()) {
        // The usage goes to stderr here but to stdout for --help, where it is the output that was
        // asked for.
        std::fprintf(stderr, "racer: %s\n\n%s", parsed.error.c_str(), kUsage);
        std::exit(2);
    }
    return parsed.options;
}

}  // namespace cli
