#pragma once
// The driver of an opponent's car, seen from the race: started with the race,
// stopped once its car has done its laps.
#include "platform/engine/component.h"

class RaceOpponent : public engine::Component {
public:
    virtual void startAI() = 0;
    virtual void stopAICar() = 0;
};
