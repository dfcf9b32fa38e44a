#pragma once
// Teaches a new player once, near the car and never over the road ahead:
//  - the lane hint comes up when the race starts and fades once the player
//    changes lane; it comes back once after the race's first crash, and is
//    saved as seen when it has faded after a lane change;
//  - the first press of a consumable's button with none in stock says how to
//    get more, for a few seconds, once for each kind: saved as seen once it
//    has faded.
// A hint not yet seen comes again in the next race. Hints only show: they
// take no presses and change nothing of the race.
#include <string>
#include <string_view>

#include "flow/FadingHint.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "race/ConsumableKinds.h"

class CarSplineMover;

namespace NewCarController {

class GameManager;

class PlayerHints : public engine::Component {
public:
    static constexpr std::string_view kLaneChangeText = "DRAG OR USE ← → TO CHANGE LANE";
    // Metres the steering has to move across the road to count as a lane change: a car's width.
    static constexpr float kLaneChangeMetres = 2.0f;
    // How long the empty-pack hint stays before it fades, in scaled seconds.
    static constexpr float kPackHintSeconds = 3.5f;

    engine::Ref<GameManager> race;  // whether the race runs, and the player's car
    FadingHint laneHint;
    FadingHint packHint;

    // What the empty-pack hint says for a kind.
    static std::string emptyPackText(const ConsumableKind& kind);

    // A consumable's button was pressed with none of it in stock.
    void emptyPackPressed(Consumable kind);

    // After the cars have moved: this frame's steering and crash are what the hints answer.
    void onLateFrame() override;

private:
    enum class Lane { BeforeTheStart, Shown, Fading, HiddenForTheCrash, Done };

    void watchTheLaneHint(const CarSplineMover& car, float dt);
    void watchThePackHint(float dt);
    void showLaneHint(const CarSplineMover& car);
    void endOfTheRace();

    Lane lane_ = Lane::BeforeTheStart;
    float steeringWhenShown_ = 0.0f;
    bool crashed_ = false;
    int crashes_ = 0;
    Consumable packKind_ = Consumable::Nitro;  // whose hint the pack hint shows
    float packSecondsLeft_ = 0.0f;
};

}  // namespace NewCarController
