/*
 * Reads the game's options from the page's query string and hands start failures to the page's own
 * handler, if it set one.
 */
#include "engine/backend/web/page_options.h"

#include <emscripten/emscripten.h>

namespace engine::web {

namespace {

EM_JS(double, racer_render_scale_asked, (), {
    var asked = Number(new URLSearchParams(location.search).get("render-scale"));
    return asked >= 0.25 && asked <= 1 ? asked : 0;
});

EM_JS(void, racer_show_failure, (const char* text), {
    if (Module.racerFailed) Module.racerFailed(UTF8ToString(text));
});

}  // namespace

BrowserOptions optionsFromPage() {
    BrowserOptions options;
    // A missing, unreadable or out-of-range value comes back as 0, which keeps the default scale.
    if (const double scale = racer_render_scale_asked(); scale > 0.0) options.renderScale = static_cast<float>(scale);
    return options;
}

void showStartFailure(const std::string& why) { racer_show_failure(why.c_str()); }

}  // namespace engine::web
