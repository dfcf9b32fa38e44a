/*
 * Feeds keys and gamepad into the steering and throttle fields that touch input also uses, then
 * turns button presses into menu, pause and consumable actions. It has to run after
 * InputManager::onFrame() in a frame, since that method zeroes inputXVal when there is no touch
 * and would wipe out key or stick steering.
 */
#include "flow/KeyboardGamepadInput.h"

#include <algorithm>
#include <cmath>

#include "flow/GameManager.h"
#include "flow/InputManager.h"
#include "flow/UIManager.h"
#include "platform/engine/input.h"

namespace NewCarController {

namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Key;

bool shown(const engine::Ref<engine::Object>& object) {
    const engine::Object* target = object.ptr();
    return target && target->activeInHierarchy();
}

// The stick's travel beyond the dead zone, rescaled to 0..1 either side.
float pastDeadZone(float value, float deadZone) {
    const float magnitude = std::abs(value);
    // Subtracting the dead zone makes the output start from 0 at its edge instead of jumping. With
    // a zone of 0.2, a value of 0.6 gives 0.4 / 0.8 = 0.5, and -0.6 gives -0.5.
    if (magnitude <= deadZone) return 0.0f;
    return std::copysign((magnitude - deadZone) / (1.0f - deadZone), value);
}

}  // namespace

void KeyboardGamepadInput::onFrame(float dt) {
    steer(dt);
    actOnPresses();
}

void KeyboardGamepadInput::steer(float dt) {
    const engine::Input& input = engine::input();
    InputManager& touch = InputManager::Instance();

    // Assigned every frame, so letting go of everything clears it.
    touch.driveHeld = input.keyHeld(Key::Up) || input.keyHeld(Key::Space) ||
                      input.gamepadButtonHeld(GamepadButton::A) ||
                      input.gamepadAxis(GamepadAxis::RightTrigger) > triggerDriveThreshold;

    // Left and right held together cancel to 0, which counts as no key and lets the stick decide.
    const float keys = (input.keyHeld(Key::Right) || input.gamepadButtonHeld(GamepadButton::DpadRight) ? 1.0f : 0.0f) -
                       (input.keyHeld(Key::Left) || input.gamepadButtonHeld(GamepadButton::DpadLeft) ? 1.0f : 0.0f);
    const float stick = pastDeadZone(input.gamepadAxis(GamepadAxis::LeftX), stickDeadZone);
    const float sensitivity = touch.m_InputSensitivity;

    if (keys != 0.0f) {
        // A held key swings the steering over at a pace the sensitivity sets;
        // letting go centres it.
        keySteer_ = engine::moveTowards(keySteer_, keys, keySteerRatePerSensitivity * sensitivity * dt);
        touch.inputXVal = keySteer_;
        return;
    }
    keySteer_ = 0.0f;
    if (stick != 0.0f) {
        // A stick at 0.5 gives 0.5 when the sensitivity equals stickFullAtSensitivity, and full
        // lock at twice that.
        touch.inputXVal = std::clamp(stick * sensitivity / stickFullAtSensitivity, -1.0f, 1.0f);
    }
    // Otherwise the touch steering stands as the input manager left it.
}

bool KeyboardGamepadInput::menuShowing() const {
    const UIManager* ui = UIManager::instance.ptr();
    if (!ui || !shown(ui->gameMenuPage)) return false;
    // An overlay open above the menu blocks the start press.
    return std::none_of(menuOverlays.begin(), menuOverlays.end(), [](const auto& overlay) { return shown(overlay); });
}

void KeyboardGamepadInput::actOnPresses() {
    const engine::Input& input = engine::input();
    UIManager* ui = UIManager::instance.ptr();
    GameManager* race = GameManager::instance.ptr();
    if (!ui || !race) return;

    const bool startPressed = input.keyWentDown(Key::Enter) || input.keyWentDown(Key::Space) ||
                              input.keyWentDown(Key::Up) || input.gamepadButtonWentDown(GamepadButton::A) ||
                              input.gamepadButtonWentDown(GamepadButton::Start);
    if (!race->gameStarted && menuShowing()) {
        if (startPressed) ui->StartGame();
        // Returns even after starting, so the gamepad's Start button, which also pauses, cannot
        // start and pause the race with one press.
        return;
    }
    // Also reached before the race when the menu is hidden or covered; presses then do nothing.
    if (!race->gameStarted || race->gameEnded) return;

    const bool pausePressed = input.keyWentDown(Key::P) || input.keyWentDown(Key::Escape) ||
                              input.gamepadButtonWentDown(GamepadButton::Start);
    if (pausePressed) {
        // The settings panel's visibility is the paused state, so the same buttons both pause and
        // resume.
        if (shown(ui->settingsP))
            ui->ResumeGame();
        else
            ui->PauseGame();
        return;
    }
    if (shown(ui->settingsP)) return;  // paused: no boosts
    // The race manager checks stock and running effects itself, so a press here follows the same
    // rules as the on-screen button.
    if (input.keyWentDown(Key::N) || input.gamepadButtonWentDown(GamepadButton::X)) race->activateBoost();
    if (input.keyWentDown(Key::S) || input.gamepadButtonWentDown(GamepadButton::Y)) race->activateShield();
}

}  // namespace NewCarController
