#pragma once
// The consumables a player fires during a race, as one table. A kind's row
// holds all the game needs to know of it: its saved count, its shop pack, how
// long it lasts, its HUD button and shop card, its key and gamepad button,
// its icon and the effect it starts on the car. The shop, the HUD, the race
// manager, the keys and the car builder all walk the table, so a new kind is
// a new row (docs/recipes/consumable.md).
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "garage/GameData.h"
#include "platform/engine/input.h"

class NewCarUserControl;
namespace engine {
class Image;
}

// A kind's number is its row in the table.
enum class Consumable : int { Nitro, Shield };

struct ConsumableKind {
    // Names its HUD button ("Nitro Count", "Nitro Ad", "Nitro Timer") and its shop card ("Buy Nitro").
    std::string_view name;
    // What it does, as the shop card says it ("more speed, smashes obstacles"): the card adds the pack and the time.
    std::string_view blurb = {};
    GameData::Key stock;  // the count in stock, as saved
    // Set once the player has been told, on pressing the button with none in
    // stock, how to get more: a key of the kind's own, like `stock`.
    GameData::Key emptyHintSeen;
    int packSize;             // units one shop purchase gives
    int packPrice;            // cash one purchase takes
    float seconds;            // how long one lasts
    std::string_view sprite;  // the icon on its HUD button and shop card
    glm::vec4 timerColour;    // the countdown ring around its HUD button
    engine::Key key;
    engine::GamepadButton gamepadButton;
    // Starts the effect on the player's car, which shows its countdown on `countdown` (the kind's HUD ring).
    std::function<void(NewCarUserControl& car, engine::Image* countdown)> start;
    // Whether the effect still runs: a unit is spent only when it does not.
    std::function<bool(const NewCarUserControl& car)> running;
};

// Every kind in play, in table order. The game's own rows are in
// ConsumableKinds.cpp; a test may append one of its own for a while.
std::vector<ConsumableKind>& consumableKinds();
// A kind's row; a number past the table is a content error.
const ConsumableKind& consumableKind(Consumable kind);
// The kinds' numbers in table order, walked without a copy (the web build's
// standard library has no ranges to do it):
//     for (Consumable kind : consumablesInPlay()) ...
struct ConsumableNumbers {
    struct Iterator {
        std::size_t row;
        Consumable operator*() const { return static_cast<Consumable>(row); }
        Iterator& operator++() {
            ++row;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return row != other.row; }
    };
    Iterator begin() const { return {0}; }
    Iterator end() const { return {consumableKinds().size()}; }
};
inline ConsumableNumbers consumablesInPlay() { return {}; }
