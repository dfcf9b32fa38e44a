#pragma once
// What a car talks to outside the race core, handed in when the car is built
// (the scene knows them; the car never looks them up).
#include "platform/engine/ref.h"

class ConsumableTimers;
class RaceFlow;
class SteeringInput;

struct RacePartners {
    engine::Ref<RaceFlow> flow;
    engine::Ref<SteeringInput> steering;  // the player's car only
    engine::Ref<ConsumableTimers> hud;
};
