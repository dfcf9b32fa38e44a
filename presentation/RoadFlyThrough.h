#pragma once
// Carries its object along a road's centre line at a steady speed, a little
// above it and facing along it, as the chase camera's view would be: the plain
// road scene's camera. An open road starts over at its end.
#include "platform/engine.h"
#include "platform/splines.h"

class RoadFlyThrough : public engine::Component {
public:
    engine::Ref<TrackSpline> road;
    float speed = 50.0f;     // metres a second, about the race's pace
    float height = 4.5f;     // metres above the centre line
    float lookDown = 15.0f;  // degrees, as the chase camera
    float travelled = 0.0f;  // metres along the road

    void onFrame(float dt) override;
};
