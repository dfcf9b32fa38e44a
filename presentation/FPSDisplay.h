#pragma once
// A frame-rate label: the real frame time, smoothed, written as "FPS: 60".
#include "platform/engine.h"
#include "platform/engine/ui.h"

class FPSDisplay : public engine::Component {
public:
    engine::Ref<engine::TextLabel> fpsText;
    float deltaTime = 0.0f;  // smoothed frame time in seconds

    void onFrame(float dt) override;
    void onLateFrame() override;
};
