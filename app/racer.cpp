// The game: a race in a desktop window.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/cli/options.h"
#include "content/LevelFile.h"
#include "content/LevelTemplate.h"
#include "content/Levels.h"
#include "content/RaceScene.h"
#include "flow/UIManager.h"
#include "garage/GameData.h"
#include "platform/engine.h"
#include "platform/engine/store.h"

#ifdef RACER_HAS_WINDOW
#include "engine/backend/sdl/desktop.h"
#endif

namespace {

struct Options {
    int level = 0;  // 1-based; 0: the saved level
    std::string script;
#ifdef RACER_HAS_WINDOW
    engine::sdl::DesktopOptions desktop;
#endif
};

[[noreturn]] void usageError(const std::string& problem) {
    std::fprintf(stderr, "racer: %s\n\n%s", problem.c_str(), cli::kUsage);
    std::exit(2);
}

Options parseOptions(int argc, char** argv) {
    const cli::Options parsed = cli::parseCommandLineOrExit(argc, argv);
    Options options;
    options.level = parsed.level;
    options.script = parsed.script;
#ifdef RACER_HAS_WINDOW
    options.desktop.windowSize = {parsed.windowWidth, parsed.windowHeight};
    options.desktop.renderScale = parsed.renderScale;
    options.desktop.stats = parsed.stats;
    options.desktop.screenshotFile = parsed.screenshotFile;
    options.desktop.screenshotAfter = parsed.screenshotAfter;
    if (parsed.graphics != cli::GraphicsApi::Any)
        options.desktop.context =
            parsed.graphics == cli::GraphicsApi::Es ? engine::sdl::ContextKind::Es : engine::sdl::ContextKind::Desktop;
#endif
    return options;
}

// The demo race starts at once: the cars are on the grid and the AI drives off.
class StartRaceAtOnce : public engine::Component {
public:
    engine::Ref<NewCarController::UIManager> ui;
    void onFrame(float) override {
        ui.get().StartGame();
        setEnabled(false);
    }
};

engine::SceneBuilder raceScene(content::LevelData level) {
    return [level](engine::World& world) {
        const content::RaceScene scene = content::buildRaceScene(world, content::levelTemplate(level), level.laps == 2);
        world.createObject("Demo Start").addComponent<StartRaceAtOnce>().ui = scene.ui;
    };
}

content::LevelData chosenLevel(int level) {
    const std::vector<std::string>& files = content::levelFileNames();
    if (files.empty()) throw std::runtime_error("no level files in " + content::levelsDirectory().string());
    if (level > static_cast<int>(files.size()))
        usageError("there are " + std::to_string(files.size()) + " levels; --level " + std::to_string(level) + " is past them");
    const int index = level > 0 ? level - 1 : GameData::GetCurrentLevelIndex() % static_cast<int>(files.size());
    return content::loadLevelFile(content::levelsDirectory() / files[static_cast<std::size_t>(index)]);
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
        engine::World world;
        constexpr int kRaceScene = 1;
        world.addScene(kRaceScene, raceScene(chosenLevel(options.level)));
        const int code = engine::sdl::runDesktop(world, kRaceScene, std::move(options.desktop));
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
        engine::World world;
        constexpr int kRaceScene = 1;
        world.addScene(kRaceScene, raceScene(chosenLevel(options.level)));
        world.loadSceneNow(kRaceScene);
        for (int frame = 0; frame < 30 * 60; ++frame) world.frame(1.0f / 60.0f);
        engine::closeStore();
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "racer: %s\n", failure.what());
        return 1;
    }
#endif
}
