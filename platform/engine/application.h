#pragma once
// What the game may ask of the application and the device.
#include <string>

namespace engine {

struct Application {
    int targetFrameRate = -1;  // -1: the backend's own pace
    bool quitRequested = false;
    void quit() { quitRequested = true; }
};

Application& application();

// The device's system memory in megabytes, read from the operating system.
int systemMemoryMB();

}  // namespace engine
