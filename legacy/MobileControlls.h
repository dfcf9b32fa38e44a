#pragma once
// The touch throttle and steering the legacy cars read: holding the screen
// (or a drive key) opens the throttle, sideways drags (or steering keys) steer.
#include "flow/InputManager.h"
#include "legacy/LegacyRules.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

class MobileControlls : public engine::Component {
public:
    engine::Ref<NewCarController::InputManager> inputManager;
    float inputXVal = 0.0f;  // steering, -1..1
    float inputYVal = 0.0f;  // throttle, 0..1

    int order() const override { return legacy_rules::order::MobileControlls; }
    void onFrame(float dt) override;
};
