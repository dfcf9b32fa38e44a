#pragma once
// On the root of every legacy level template: the lane the cars race on and
// where they start.
#include <vector>

#include "legacy/CarSpawnPoint.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/splines.h"

class LevelPrefab : public engine::Component {
public:
    engine::Ref<TrackSpline> spline;
    // Entry i places level car i (the player's car first).
    std::vector<engine::Ref<CarSpawnPoint>> carSpawnPoints;
    // How far a car may steer either side of the spline and stay on the road.
    float roadHalfWidth = 5.0f;
};
