#pragma once
// The first SDL game controller as the engine's gamepad: its buttons and axes
// go to the input, and its rumble motors play the haptics' rumbles. A
// controller plugged in later is taken up; when it leaves, the next one
// still attached is.
#include <glm/glm.hpp>

#include "platform/engine/haptics.h"
#include "platform/engine/input.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine::sdl {

class Gamepad {
public:
    Gamepad();  // starts SDL's game-controller support; without it there is simply
                // no gamepad
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    // Takes controller events; others are left alone.
    void handle(const SDL_Event& event, Input& input);

    bool connected() const { return controller_ != nullptr; }
    bool hasRumble() const;
    void rumble(const Rumble& request);
    // The haptics device backed by this gamepad (valid while it lives).
    Haptics::Device device();

private:
    void open(int deviceIndex, Input& input);
    void close(Input& input);
    void openAnyAttached(Input& input);

    bool started_ = false;
    _SDL_GameController* controller_ = nullptr;
    int instanceId_ = -1;
};

GamepadButton gamepadButtonFromSdl(int button, bool& known);

}  // namespace engine::sdl
