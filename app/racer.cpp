// The game: a race in a desktop window.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "garage/GameData.h"
#include "platform/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/store.h"

#ifdef RACER_HAS_WINDOW
#include "engine/backend/sdl/desktop.h"
#endif

namespace {

constexpr const char* kUsage = R"(usage: racer [options]

  --level N           play level N (1 is the first) from now on: saves it as
                      the current level before the game opens
  --quality Q         graphics quality from now on, as the settings' buttons save it:
                      0 full, 1 high, 2 medium, 3 low
  --data-dir DIR      keep saved progress in DIR
  --window WxH        window size in pixels (default 1280x720)
  --render-scale F    draw the 3D scene at F times the window's resolution (0.25..1)
  --stats             show the frame rate; print the start-up time and frame times at exit
  --screenshot FILE   write a PNG of the window after --after seconds, then quit
  --after SECONDS     when to take the screenshot (default 3)
  --script FILE       play scripted input (see engine/backend/sdl/scripted_input.h)
  --gl KIND           desktop (OpenGL 3.3 core) or es (OpenGL ES 3.0); default: desktop, else es
  --help              show this text

Hold the left mouse button to drive, drag sideways to steer; or hold Up or
Space to drive, Left/Right to steer, N nitro, S shield, P or Esc pause; or a
gamepad: right trigger or A to drive, left stick to steer, X nitro, Y shield,
Start pause. Close the window or press QUIT on the menu to quit.
)";

struct Options {
    int level = 0;  // 1-based; 0: the saved level
    int quality = -1;  // -1: the saved quality
    std::string script;
#ifdef RACER_HAS_WINDOW
    engine::sdl::DesktopOptions desktop;
#endif
};

[[noreturn]] void usageError(const std::string& problem) {
    std::fprintf(stderr, "racer: %s\n\n%s", problem.c_str(), kUsage);
    std::exit(2);
}

double number(const char* text, const char* option) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0') usageError(std::string(option) + " needs a number, not '" + text + "'");
    return value;
}

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> const char* {
            if (i + 1 >= argc) usageError(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (arg == "--level") {
            const double level = number(value(), "--level");
            if (level < 1 || level != static_cast<int>(level)) usageError("--level counts from 1");
            options.level = static_cast<int>(level);
        } else if (arg == "--quality") {
            const double quality = number(value(), "--quality");
            if (quality < 0 || quality > 3 || quality != static_cast<int>(quality)) usageError("--quality is 0, 1, 2 or 3");
            options.quality = static_cast<int>(quality);
        } else if (arg == "--data-dir") {
            value();  // the store reads it from the command line itself
#ifdef RACER_HAS_WINDOW
        } else if (arg == "--window") {
            const char* size = value();
            int w = 0, h = 0;
            char tail = 0;
            if (std::sscanf(size, "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 16384 || h > 16384)
                usageError(std::string("--window takes WIDTHxHEIGHT, such as 1280x720, not '") + size + "'");
            options.desktop.windowSize = {w, h};
        } else if (arg == "--render-scale") {
            const double scale = number(value(), "--render-scale");
            if (scale < 0.25 || scale > 1.0) usageError("--render-scale lies between 0.25 and 1");
            options.desktop.renderScale = static_cast<float>(scale);
        } else if (arg == "--stats") {
            options.desktop.stats = true;
        } else if (arg == "--screenshot") {
            options.desktop.screenshotFile = value();
            if (options.desktop.screenshotAfter <= 0.0) options.desktop.screenshotAfter = 3.0;
        } else if (arg == "--after") {
            const double seconds = number(value(), "--after");
            if (seconds < 0) usageError("--after takes seconds, 0 or more");
            options.desktop.screenshotAfter = seconds;
        } else if (arg == "--script") {
            options.script = value();
        } else if (arg == "--gl") {
            const std::string kind = value();
            if (kind != "desktop" && kind != "es") usageError("--gl takes desktop or es, not '" + kind + "'");
            options.desktop.context = kind == "es" ? engine::sdl::ContextKind::Es : engine::sdl::ContextKind::Desktop;
#endif
        } else {
            usageError("unknown option '" + arg + "'");
        }
    }
    return options;
}

// --level N saves the level as the current one, as the debug level field does.
void storeChosenLevel(int level) {
    if (level > 0) GameData::SetCurrentLevelIndex(level - 1);
}

// --quality Q saves the quality as the settings' buttons do, so the memory check leaves it.
void storeChosenQuality(int quality) {
    if (quality >= 0) GameData::SetQualitySettings(quality);
}

}  // namespace

int main(int argc, char** argv) {
    const auto launched = std::chrono::steady_clock::now();
    Options options = parseOptions(argc, argv);
#ifdef RACER_HAS_WINDOW
    try {
        options.desktop.launched = launched;
        if (!options.script.empty()) options.desktop.script = engine::sdl::ScriptedInput::load(options.script);
        engine::openStore(argc, argv);
        storeChosenLevel(options.level);
        storeChosenQuality(options.quality);
        engine::World world;
        content::registerGameScenes(world, {.showFrameRate = options.desktop.stats});
        const int code = engine::sdl::runDesktop(world, content::kStartUpScene, std::move(options.desktop));
        engine::closeStore();
        return code;
    } catch (const engine::sdl::NoDisplayError& failure) {
        std::fprintf(stderr, "racer: %s\n", failure.what());
        return 3;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "racer: %s\n", failure.what());
        return 1;
    }
#else
    // A build without the window still races, headless, and says so.
    (void)launched;
    try {
        std::puts("racer: this build has no game window (configure with -DRACER_WINDOW=ON); racing headless for 30 s");
        engine::openStore(argc, argv);
        storeChosenLevel(options.level);
        storeChosenQuality(options.quality);
        engine::World world;
        content::registerGameScenes(world);
        world.loadSceneNow(content::kRaceScene);
        constexpr float kFrame = 1.0f / 60.0f;
        world.frame(kFrame);
        // A finger held in the middle of the screen starts the race and drives.
        engine::input().touchDown(0, glm::vec2(engine::input().screenSize()) * 0.5f);
        for (int frame = 0; frame < 30 * 60; ++frame) world.frame(kFrame);
        engine::closeStore();
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "racer: %s\n", failure.what());
        return 1;
    }
#endif
}
