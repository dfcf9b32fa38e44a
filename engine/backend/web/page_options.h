#pragma once
// What the page's address asks of the game, and the page's own line for a
// game that could not start.
#include <string>

#include "engine/backend/web/browser.h"

namespace engine::web {

// "?render-scale=F" (as the desktop's --render-scale): the 3D scene drawn at
// F (0.25..1) of the page's pixels; anything else leaves the default.
BrowserOptions optionsFromPage();

// Shown on the page where the game would be (no WebGL2, say).
void showStartFailure(const std::string& why);

}  // namespace engine::web
