// The game in a browser page: the start-up card, the menus and races, with
// the saved progress kept by the browser (engine/backend/web).
#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "content/GameScenes.h"
#include "engine/backend/web/browser.h"
#include "engine/backend/web/saved_progress.h"
#include "platform/engine.h"
#include "platform/engine/store.h"
#include "platform/replay.h"

// The page's console (and the page test) reach the saved game through these.
extern "C" {
EMSCRIPTEN_KEEPALIVE int racer_saved_int(const char* key, int fallback) {
    return engine::store().getInt(key, fallback);
}
EMSCRIPTEN_KEEPALIVE int racer_save_int(const char* key, int value) { return engine::store().setInt(key, value); }
}

// The page's "?render-scale=F" (as the desktop's --render-scale): the 3D
// scene drawn at F of the page's pixels; 1 when absent or out of range.
EM_JS(double, racer_render_scale_asked, (), {
    var asked = Number(new URLSearchParams(location.search).get("render-scale"));
    return asked >= 0.25 && asked <= 1 ? asked : 1;
});

// The page says why the game could not start (no WebGL2, say), where the player looks.
EM_JS(void, racer_show_failure, (const char* text), {
    if (Module.racerFailed) Module.racerFailed(UTF8ToString(text));
});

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
        engine::web::BrowserOptions options;
        options.renderScale = static_cast<float>(racer_render_scale_asked());
        engine::web::runInBrowser(*world, content::kStartUpScene, options);
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "racer: %s\n", failure.what());
        racer_show_failure(failure.what());
        return 1;
    }
}
