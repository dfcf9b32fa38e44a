#pragma once
// The game's command line, shared by every program that starts a race. Each
// option with a value takes it as "--opt VALUE" or "--opt=VALUE"; anything
// that is not a finite number in range, or not the kind of value the option
// needs, is refused with a message that names the option.
#include <optional>
#include <string>

namespace cli {

enum class GraphicsApi { Any, Desktop, Es };

struct Options {
    int level = 0;                       // 1-based; 0: the saved level
    int quality = -1;                    // 0 (full) .. 3 (low); -1: the saved quality
    bool legacy = false;                 // open the classic race instead of the start-up card
    bool plainRoad = false;              // open the road-and-sky scene instead of the start-up card
    std::optional<std::string> dataDir;  // the store reads it from the command line itself
    std::string script;                  // a file of scripted input
    std::string replay;                  // a recorded race to play back
    int windowWidth = 1280;
    int windowHeight = 720;
    float renderScale = 1.0f;
    bool stats = false;
    bool verbose = false;  // the console shows the game's debug lines too
    std::string screenshotFile;
    double screenshotAfter = 0.0;  // seconds; 3 when a screenshot is asked for without --after
    GraphicsApi graphics = GraphicsApi::Any;
};

struct ParsedCommandLine {
    Options options;
    bool help = false;
    std::string error;  // empty when the command line is good
};

extern const char* const kUsage;

// racerLog is the RACER_LOG environment variable (null when unset): "debug"
// makes the console verbose as --verbose does, "info" (or empty) leaves it quiet.
ParsedCommandLine parseCommandLine(int argc, const char* const* argv, const char* racerLog = nullptr);
// For main(): reads RACER_LOG, prints the usage and exits with 0 for --help,
// or prints the problem and exits with 2.
Options parseCommandLineOrExit(int argc, const char* const* argv);

}  // namespace cli
