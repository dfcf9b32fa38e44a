#pragma once
// What the cars tell the game around them. The race core announces the
// moments that change the race (the player's first drive, a lap, the finish);
// the race manager implements this and decides what the interface, the
// camera, the sound and the saved progress do about them. The cars get it
// handed in with their other partners (race/RacePartners.h).
#include "platform/engine/component.h"
#include "race/ConsumableKinds.h"

class RaceFlow : public engine::Component {
public:
    // The player drove for the first time: the race page takes over from the menu.
    virtual void playerStartedDriving() = 0;
    // The player completed a lap (loops only).
    virtual void playerCompletedLap(int lapsCompleted) = 0;
    // The player's race is over, at this rank. Called once per race.
    virtual void playerFinished(int rank) = 0;
    // A consumable's stock changed or its effect ended: its advert badge shows while none is left.
    virtual void CheckToActivateAdIcon(int currentBoosts, Consumable kind) = 0;
    // The same for the nitro (true) or the shield (false).
    void CheckToActivateAdIcon(int currentBoosts, bool isNitro) {
        CheckToActivateAdIcon(currentBoosts, isNitro ? Consumable::Nitro : Consumable::Shield);
    }
};
