#include "race/ConsumableKinds.h"

#include "platform/engine/errors.h"
#include "race/NewCarUserControl.h"

namespace {

// How long a nitro lasts. A shield lasts as long: both count down the car's
// maxBoostTime, which the car template takes from the nitro's row.
constexpr float kBoostSeconds = 4.0f;

std::vector<ConsumableKind> gameKinds() {
    return {
        {
            .name = "Nitro",
            .blurb = "more speed, smashes obstacles",
            .stock = GameData::kNitroBoosts,
            .emptyHintSeen = GameData::kHintNoNitroSeen,
            .packSize = 3,
            .packPrice = 50,
            .seconds = kBoostSeconds,
            .sprite = "nitro",
            .timerColour = {1.0f, 0.78f, 0.2f, 1.0f},
            .key = engine::Key::N,
            .gamepadButton = engine::GamepadButton::X,
            .start = [](NewCarUserControl& car, engine::Image*) { car.activateBoost(); },
            .running = [](const NewCarUserControl& car) { return car.isInBoost; },
        },
        {
            .name = "Shield",
            .blurb = "obstacles cannot hurt you",
            .stock = GameData::kShields,
            .emptyHintSeen = GameData::kHintNoShieldSeen,
            .packSize = 3,
            .packPrice = 50,
            .seconds = kBoostSeconds,
            .sprite = "shield",
            .timerColour = {0.45f, 0.8f, 1.0f, 1.0f},
            .key = engine::Key::S,
            .gamepadButton = engine::GamepadButton::Y,
            .start = [](NewCarUserControl& car, engine::Image*) { car.activateShield(false); },
            .running = [](const NewCarUserControl& car) { return car.isInShield; },
        },
    };
}

}  // namespace

std::vector<ConsumableKind>& consumableKinds() {
    static std::vector<ConsumableKind> kinds = gameKinds();
    return kinds;
}

const ConsumableKind& consumableKind(Consumable kind) {
    return engine::at(consumableKinds(), static_cast<std::size_t>(kind));
}
