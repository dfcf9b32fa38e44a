#pragma once
// The game in a browser page: a WebGL2 canvas that fills the page, the
// page's touches, mouse and keys, sound through the browser's OpenAL and
// saved progress in IndexedDB. The browser calls every frame (the game never
// blocks it); routines and delayed calls run in the world's frames as on the
// desktop. A hidden page (a tab in the background, a phone's home screen)
// gets one last frame marked as in the background, so a race can pause, and
// none after it until it is shown again.
#include <string>

#include "platform/engine/world.h"

namespace engine::web {

struct BrowserOptions {
    std::string canvas = "#canvas";  // the page's canvas element
    float renderScale = 1.0f;
};

// What the backend knows of the device before any scene starts (its memory,
// for the first start's quality check): call before building the world's scenes.
void describeDevice();

// Starts the frames and returns to the browser. The world must live as long
// as the page: the frames go on after this returns.
void runInBrowser(World& world, int firstScene, BrowserOptions options);

}  // namespace engine::web
