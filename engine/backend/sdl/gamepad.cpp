/*
 * Keeps at most one SDL game controller open and translates its events into the engine's input,
 * while rumble requests go the other way, to its motors. Events enter through handle, which
 * compares instance ids to drop buttons and axes of other devices, then maps SDL's codes to the
 * engine's enums. The controller pointer and the instance id change together in open and close,
 * which also tell the input about the connection. If SDL's controller support did not start,
 * handle ignores everything and no controller is ever opened.
 */
#include "engine/backend/sdl/gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"

namespace engine::sdl {

namespace {

// SDL's raw range is -32768 to 32767, so a stick at its negative end gives about -1.00003 before
// the clamp makes it -1. Triggers run from 0 to 32767 and land in 0 to 1.
float axisValue(int axis, int raw) {
    const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    // SDL's sticks point y down; ours point up.
    return axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY ? -value : value;
}

// Leaves out untouched when it returns false, so the caller must test the result before using the
// axis.
bool axisFromSdl(int axis, GamepadAxis& out) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            out = GamepadAxis::LeftX;
            return true;
        case SDL_CONTROLLER_AXIS_LEFTY:
            out = GamepadAxis::LeftY;
            return true;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            out = GamepadAxis::RightX;
            return true;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            out = GamepadAxis::RightY;
            return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            out = GamepadAxis::LeftTrigger;
            return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            out = GamepadAxis::RightTrigger;
            return true;
        default:
            return false;
    }
}

Uint16 motor(float strength) { return static_cast<Uint16>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 65535.0f)); }

}  // namespace

GamepadButton gamepadButtonFromSdl(int button, bool& known) {
    known = true;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DpadRight;
        default:
            // The A returned here is only a filler. A caller that ignored known would turn an
            // unmapped button into a press of A.
            known = false;
            return GamepadButton::A;
    }
}

Gamepad::Gamepad() {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) log::warning(std::string("game controllers unavailable: ") + SDL_GetError());
}

Gamepad::~Gamepad() {
    // The controller has to be closed while its subsystem is still running.
    if (controller_) SDL_GameControllerClose(controller_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepad::open(int deviceIndex, Input& input) {
    // While one controller is open, others are passed over; they get their chance when a removal
    // leads to openAnyAttached.
    if (controller_ || !SDL_IsGameController(deviceIndex)) return;
    controller_ = SDL_GameControllerOpen(deviceIndex);
    if (!controller_) return;
    // Button, axis and removal events name the device by instance id, not by the index it was
    // opened with, so the id is kept for handle to compare.
    instanceId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
    const char* name = SDL_GameControllerName(controller_);
    log::info(std::string("gamepad: ") + (name ? name : "unnamed controller") + (hasRumble() ? " (with rumble)" : ""));
    input.gamepadConnect();
}

void Gamepad::close(Input& input) {
    if (!controller_) return;
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    instanceId_ = -1;
    input.gamepadDisconnect();
}

void Gamepad::openAnyAttached(Input& input) {
    // A successful open sets controller_, which ends the loop; an index that is no game controller
    // or fails to open leaves it null, and the next is tried.
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) open(i, input);
}

void Gamepad::handle(const SDL_Event& event, Input& input) {
    if (!started_) return;
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device, which holds a device index; in the other controller events it
            // is an instance id.
            open(event.cdevice.which, input);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (event.cdevice.which != instanceId_) break;
            // Closing comes first because open does nothing while controller_ is set.
            close(input);
            openAnyAttached(input);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (event.cbutton.which != instanceId_) break;
            bool known = false;
            const GamepadButton button = gamepadButtonFromSdl(event.cbutton.button, known);
            if (!known) break;
            if (event.type == SDL_CONTROLLERBUTTONDOWN)
                input.gamepadButtonDown(button);
            else
                input.gamepadButtonUp(button);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            GamepadAxis axis{};
            if (event.caxis.which != instanceId_ || !axisFromSdl(event.caxis.axis, axis)) break;
            input.gamepadAxisMoved(axis, axisValue(event.caxis.axis, event.caxis.value));
            break;
        }
        default:
            break;
    }
}

bool Gamepad::hasRumble() const { return controller_ && SDL_GameControllerHasRumble(controller_) == SDL_TRUE; }

// A controller that turns the request down is not worth a log line per crash.
void Gamepad::rumble(const Rumble& request) {
    if (!hasRumble()) return;
    // Whole milliseconds: 0.25 s becomes 250, and a negative duration counts as 0.
    const auto ms = static_cast<Uint32>(std::lround(std::max(request.seconds, 0.0f) * 1000.0f));
    SDL_GameControllerRumble(controller_, motor(request.lowFrequency), motor(request.highFrequency), ms);
}

Haptics::Device Gamepad::device() {
    // Both callbacks look up the current controller when they run, so one device keeps working as
    // controllers come and go.
    return {[this] { return hasRumble(); }, [this](const Rumble& request) { rumble(request); }};
}

}  // namespace engine::sdl
