#include "flow/KeyboardGamepadInput.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "flow/InputManager.h"
#include "flow/MenuStart.h"
#include "flow/UIManager.h"
#include "platform/ads.h"
#include "platform/engine/input.h"

namespace NewCarController {

namespace {

using engine::GamepadButton;
using engine::Key;

bool shown(const engine::Ref<engine::Object>& object) {
    const engine::Object* target = object.ptr();
    return target && target->activeInHierarchy();
}

}  // namespace

void KeyboardGamepadInput::onFrame(float dt) {
    steer(dt);
    actOnPresses();
}

void KeyboardGamepadInput::steer(float dt) {
    InputManager& touch = InputManager::Instance();
    touch.driveHeld = keys.driveHeld(engine::input());
    // Without keys or a stick the touch steering stands as the input manager left it.
    if (const auto steering = keys.steering(engine::input(), touch.m_InputSensitivity, dt)) touch.inputXVal = *steering;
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
        if (startPressed) startRaceFromMenu(*ui);
        return;
    }
    if (!race->gameStarted || race->gameEnded) return;
    // An advertisement covers the race and its buttons: the keys wait for it to close, as a finger does.
    if (world().service<ads::RewardedAds>().showing()) return;

    const bool pausePressed = input.keyWentDown(Key::P) || input.keyWentDown(Key::Escape) ||
                              input.gamepadButtonWentDown(GamepadButton::Start);
    if (pausePressed) {
        if (shown(ui->settingsP))
            ui->ResumeGame();
        else
            ui->PauseGame();
        return;
    }
    if (shown(ui->settingsP)) return;  // paused: no boosts
    for (Consumable kind : consumablesInPlay()) {
        const ConsumableKind& row = consumableKind(kind);
        if (input.keyWentDown(row.key) || input.gamepadButtonWentDown(row.gamepadButton))
            race->consumables.spendOrOffer(kind);
    }
}

}  // namespace NewCarController
