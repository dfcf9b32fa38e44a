#pragma once
// The game on the desktop: opens the window, runs the world's frames against
// the real clock, feeds it SDL's input (mouse, touch, keys, the first game
// controller), plays its audio and rumbles and draws it, until the window
// closes or the game quits.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/backend/sdl/scripted_input.h"
#include "engine/backend/sdl/window.h"
#include "platform/engine/world.h"
#include "platform/replay.h"

namespace engine::opengl {
class Renderer;
}

namespace engine::sdl {

struct DesktopOptions {
    std::string title = "Racer";
    glm::ivec2 windowSize{1280, 720};
    float renderScale = 1.0f;
    bool stats = false;          // print frame times at exit
    std::string screenshotFile;  // written once `screenshotAfter` seconds have run, then quit
    double screenshotAfter = 0.0;
    std::optional<ScriptedInput> script;  // played against the seconds since start
    ContextKind context = ContextKind::Any;
    // When the process started, for the start-up time in the log and the stats.
    std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();
    // Runs once the renderer exists, before the first scene loads (sprites, lighting).
    std::function<void(opengl::Renderer&)> prepareRenderer;
    // Plays this race back instead of the first scene, at its recorded frame
    // times and input (the window's own input is left out), then quits.
    std::optional<replay::Replay> replay;
};

// Loads the scene and runs until the end; returns the process exit code.
// Throws NoDisplayError when there is no display to open the window on.
int runDesktop(World& world, int firstScene, DesktopOptions options);

}  // namespace engine::sdl
