#pragma once
// Marks a lane spline of a level: the level set-up spawns one car per lane,
// the player's car on the lane marked isPlayer.
#include <cstdint>

#include "platform/engine/component.h"

class SplineIdentifier : public engine::Component {
public:
    bool isPlayer = false;
    std::int32_t splineIndex = 0;
};
