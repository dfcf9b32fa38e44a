#include "legacy/ClassicKeyboardGamepadInput.h"

#include "legacy/GameUIManager.h"
#include "platform/engine/input.h"

namespace {

bool pausePressed(const engine::Input& input) {
    return input.keyWentDown(engine::Key::P) || input.keyWentDown(engine::Key::Escape) ||
           input.gamepadButtonWentDown(engine::GamepadButton::Start);
}

}  // namespace

bool ClassicKeyboardGamepadInput::racing() const {
    const GameUIManager* ui = GameUIManager::Agent.ptr();
    if (!ui || ui->Levelfinished) return false;
    const engine::Object* gameplay = engine::at(ui->UIPanels, legacy_rules::Gameplay).ptr();
    return gameplay && gameplay->activeSelf();
}

void ClassicKeyboardGamepadInput::onFrame(float dt) {
    const engine::Input& input = engine::input();
    NewCarController::InputManager& touch = inputManager.get();
    touch.driveHeld = keys.driveHeld(input);
    if (const auto steering = keys.steering(input, touch.m_InputSensitivity, dt)) touch.inputXVal = *steering;

    if (!pausePressed(input) || !pause) return;
    if (pause->paused())
        pause->Resume();
    else if (racing())
        pause->Pause();
}
