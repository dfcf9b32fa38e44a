#pragma once
// The race as the ghost follows it: the time since the player's start and
// the best run kept for the level as the race began. The race recording
// implements it and is handed to the ghost when the scene is built.
#include <optional>

#include "platform/engine/component.h"
#include "platform/replay.h"

class RaceTimeline : public engine::Component {
public:
    // Scaled seconds since the player's start; 0 before it.
    virtual double raceTime() const = 0;
    virtual const std::optional<engine::replay::Replay>& bestRun() const = 0;
};
