// The game: a race in a desktop window.
#include <chrono>
#include <cstdio>

#include "app/cli/options.h"
#include "content/GameScenes.h"
#include "content/LegacyScene.h"
#include "content/PlainRoadScene.h"
#include "garage/GameData.h"
#include "platform/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/store.h"
#include "platform/replay.h"

#ifdef RACER_HAS_WINDOW
#include "engine/backend/sdl/desktop.h"
#endif

namespace {

#ifdef RACER_HAS_WINDOW
// The window's share of the command line: its size and look, the stats, the
// screenshot, and the input to play instead of the player's.
engine::sdl::DesktopOptions desktopOptions(const cli::Options& options,
                                           std::chrono::steady_clock::time_point launched) {
    engine::sdl::DesktopOptions desktop;
    desktop.launched = launched;
    desktop.windowSize = {options.windowWidth, options.windowHeight};
    desktop.renderScale = options.renderScale;
    desktop.stats = options.stats;
    desktop.screenshotFile = options.screenshotFile;
    desktop.screenshotAfter = options.screenshotAfter;
    if (options.graphics != cli::GraphicsApi::Any)
        desktop.context =
            options.graphics == cli::GraphicsApi::Es ? engine::sdl::ContextKind::Es : engine::sdl::ContextKind::Desktop;
    if (!options.script.empty()) desktop.script = engine::sdl::ScriptedInput::load(options.script);
    if (!options.replay.empty()) {
        // A playback shows the race at the size it was recorded at.
        desktop.replay = engine::replay::load(options.replay);
        desktop.windowSize = desktop.replay->inputAtStart.screenSize;
    }
    return desktop;
}
#endif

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
    const cli::Options options = cli::parseCommandLineOrExit(argc, argv);
    engine::log::setConsoleLevel(options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Info);
#ifdef RACER_HAS_WINDOW
    try {
        engine::sdl::DesktopOptions desktop = desktopOptions(options, launched);
        // Nothing is written before the start is known to go ahead: a refused one leaves the data directory as it was.
        engine::sdl::requireDisplay();
        engine::openStore(argc, argv);
        storeChosenLevel(options.level);
        storeChosenQuality(options.quality);
        int code = 0;
        {
            // The world goes before the store: its last scene still saves as it unloads.
            engine::World world;
            // Every race is kept for replays; a playback records nothing.
            auto& replays = world.service<engine::replay::Replays>();
            const std::filesystem::path replayDirectory = engine::dataDirectory(argc, argv) / "replays";
            if (desktop.replay)
                replays.readBestRunsFrom(replayDirectory);
            else
                replays.recordInto(replayDirectory);
            content::registerGameScenes(world, {.showFrameRate = options.stats});
            const int firstScene = options.plainRoad ? content::kPlainRoadScene
                                   : options.legacy  ? content::kLegacySceneIndex
                                                     : content::kStartUpScene;
            code = engine::sdl::runDesktop(world, firstScene, std::move(desktop));
        }
        engine::closeStore();
        return code;
    } catch (const engine::replay::ReplayError& failure) {
        std::fprintf(stderr, "racer: %s\n", failure.what());
        return 2;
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
        {
            engine::World world;
            content::registerGameScenes(world);
            world.loadSceneNow(options.legacy ? content::kLegacySceneIndex : content::kRaceScene);
            constexpr float kFrame = 1.0f / 60.0f;
            world.frame(kFrame);
            // A finger held in the middle of the screen starts the race and drives.
            engine::input().touchDown(0, glm::vec2(engine::input().screenSize()) * 0.5f);
            for (int frame = 0; frame < 30 * 60; ++frame) world.frame(kFrame);
        }
        engine::closeStore();
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "racer: %s\n", failure.what());
        return 1;
    }
#endif
}
