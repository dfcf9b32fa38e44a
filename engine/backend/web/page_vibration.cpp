/*
 * Supplies the haptics device as two functions over the browser's vibration call: whether it
 * exists, and one that plays a rumble.
 */
#include "engine/backend/web/page_vibration.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

namespace engine::web {

namespace {

EM_JS(int, racer_can_vibrate, (), { return typeof navigator.vibrate == "function" ? 1 : 0; });

EM_JS(void, racer_vibrate, (int milliseconds), {
    try {
        navigator.vibrate(milliseconds);
    } catch (error) {
        // Refused before the first touch, say: a rumble is worth no error.
    }
});

}  // namespace

Haptics::Device vibrationDevice() {
    return {
        [] { return racer_can_vibrate() != 0; },
        [](const Rumble& rumble) {
            if (std::max(rumble.lowFrequency, rumble.highFrequency) <= 0.0f || rumble.seconds <= 0.0f) return;
            // The browser takes whole milliseconds, so 0.25 seconds becomes 250; longer rumbles
            // are cut at five seconds, 5000.
            racer_vibrate(static_cast<int>(std::lround(std::min(rumble.seconds, 5.0f) * 1000.0f)));
        },
    };
}

}  // namespace engine::web
