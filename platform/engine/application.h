#pragma once
// What the game may ask of the application and the device.
#include <string>

namespace engine {

struct Application {
    int targetFrameRate = -1;  // -1: the backend's own pace
    bool quitRequested = false;
    // The game is out of sight: a browser tab in the background (the page runs
    // one frame with this set, so the game can pause, and then none until it is
    // back), or a desktop window out of focus or minimised (set while it lasts).
    bool inBackground = false;
    // False where the game cannot end itself (a browser page): no quit button then.
    bool canQuit = true;
    void quit() { quitRequested = true; }
};

Application& application();

// The device's system memory in megabytes, read from the operating system.
int systemMemoryMB();

}  // namespace engine
