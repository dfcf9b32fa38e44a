#include "flow/PlayerHints.h"

#include <cctype>
#include <cmath>

#include "flow/GameManager.h"
#include "garage/GameData.h"
#include "platform/engine/time.h"
#include "race/CarSplineMover.h"
#include "race/CarState.h"

namespace NewCarController {

namespace {

bool seen(const GameData::Key& hint) { return GameData::Get(hint) != 0; }
void markSeen(const GameData::Key& hint) { GameData::Set(hint, 1); }

}  // namespace

std::string PlayerHints::emptyPackText(const ConsumableKind& kind) {
    std::string name(kind.name);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return "NO " + name + " LEFT: WATCH AN AD FOR 1 OR BUY " + std::to_string(kind.packSize) + " IN THE SHOP";
}

void PlayerHints::emptyPackPressed(Consumable kind) {
    const ConsumableKind& row = consumableKind(kind);
    if (seen(row.emptyHintSeen) || (packHint.shown() && packKind_ == kind)) return;
    packKind_ = kind;
    packHint.show(emptyPackText(row));
    packSecondsLeft_ = kPackHintSeconds;
}

void PlayerHints::onLateFrame() {
    const float dt = world().time().deltaTime;
    GameManager* manager = race.ptr();
    if (!manager || !manager->gameStarted) return;
    if (manager->gameEnded) {
        endOfTheRace();
        return;
    }
    if (const CarSplineMover* car = manager->playerSplineMover.ptr()) watchTheLaneHint(*car, dt);

    watchThePackHint(dt);
}

void PlayerHints::watchThePackHint(float dt) {
    if (packHint.shown() && !packHint.fading()) {
        packSecondsLeft_ -= dt;
        if (packSecondsLeft_ <= 0.0f) packHint.fadeOut();
    }
    // Seen once it has had its time; one taken off early by another kind's hint comes again.
    if (packHint.advance(dt)) markSeen(consumableKind(packKind_).emptyHintSeen);
}

void PlayerHints::watchTheLaneHint(const CarSplineMover& car, float dt) {
    const bool crashed = car.currentCarState == CarState::Crushed;
    const bool crashStarted = crashed && !crashed_;
    const bool respawned = !crashed && crashed_;
    crashed_ = crashed;
    if (crashStarted) crashes_ += 1;

    switch (lane_) {
        case Lane::BeforeTheStart:
            if (seen(GameData::kHintLaneChangeSeen))
                lane_ = Lane::Done;
            else
                showLaneHint(car);
            break;
        case Lane::Shown:
            if (crashStarted) {
                // A car in the air has no lane to change; the first crash brings the hint back after the respawn.
                laneHint.hide();
                lane_ = crashes_ == 1 ? Lane::HiddenForTheCrash : Lane::Done;
            } else if (std::fabs(car.turnDelta - steeringWhenShown_) >= kLaneChangeMetres) {
                laneHint.fadeOut();
                lane_ = Lane::Fading;
            }
            break;
        case Lane::Fading:
            if (laneHint.advance(dt)) {
                markSeen(GameData::kHintLaneChangeSeen);
                lane_ = Lane::Done;
            }
            break;
        case Lane::HiddenForTheCrash:
            if (respawned) showLaneHint(car);
            break;
        case Lane::Done:
            break;
    }
}

void PlayerHints::showLaneHint(const CarSplineMover& car) {
    steeringWhenShown_ = car.turnDelta;
    laneHint.show();
    lane_ = Lane::Shown;
}

void PlayerHints::endOfTheRace() {
    // The finish panel takes the screen; a lane change made before the line still counts.
    if (lane_ == Lane::Fading) markSeen(GameData::kHintLaneChangeSeen);
    lane_ = Lane::Done;
    laneHint.hide();
    packHint.hide();
}

}  // namespace NewCarController
