// The game in a browser page: the start-up card, the menus and races, with
// the saved progress kept by the browser (engine/backend/web).
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "content/GameScenes.h"
#include "engine/backend/web/browser.h"
#include "engine/backend/web/page_options.h"
#include "engine/backend/web/saved_progress.h"
#include "platform/engine.h"
#include "platform/replay.h"

int main() {
    try {
        // The level files are in the page's data, where the build put them (cmake/WebPage.cmake).
        setenv("RACER_LEVELS_DIR", "/levels", 1);
        engine::web::openSavedProgress();
        engine::web::describeDevice();
        // The page lives on after main returns, and the world with it.
        auto* world = new engine::World;
        world->application().canQuit = false;
        // Races are kept for the ghost of the best run, beside the save.
        world->service<engine::replay::Replays>().recordInto(std::filesystem::path(engine::web::kSaveDirectory) /
                                                             "replays");
        content::registerGameScenes(*world, {});
        engine::web::runInBrowser(*world, content::kStartUpScene, engine::web::optionsFromPage());
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "racer: %s\n", failure.what());
        engine::web::showStartFailure(failure.what());
        return 1;
    }
}
