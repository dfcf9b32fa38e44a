#pragma once
// The showroom camera: turns every frame to look at the car, a little above its origin.
#include "platform/engine.h"

class RenderCameraScript : public engine::Component {
public:
    float lookHeight = 0.0f;  // above the car's origin, along the world's vertical
    engine::Ref<engine::Object> Car;

    void onFrame(float dt) override;
};
