#pragma once
// Turns SDL's events into the engine's raw input: the left mouse button is
// touch 0 (and so the primary pointer), touch-screen fingers are touches
// with the lowest free ids, keys and typed text pass through. Positions are
// drawable pixels with the origin at the bottom-left.
#include <cstdint>
#include <map>

#include <glm/glm.hpp>

#include "platform/engine/input.h"

union SDL_Event;

namespace engine::sdl {

Key keyFromSdl(int keycode);

class SdlInput {
public:
    // windowSize and drawableSize convert mouse positions (window units) to pixels.
    void handle(const SDL_Event& event, Input& input, glm::ivec2 windowSize, glm::ivec2 drawableSize);

    bool quitRequested() const { return quit_; }
    // The window lost the keyboard focus or was minimised, and has not had the focus back since.
    bool outOfSight() const { return outOfSight_; }

private:
    int freeFingerId() const;
    bool mouseDown_ = false;
    std::map<std::int64_t, int> fingers_;  // SDL finger -> engine finger id
    bool quit_ = false;
    bool outOfSight_ = false;
};

}  // namespace engine::sdl
