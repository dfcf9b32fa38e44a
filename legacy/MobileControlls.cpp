#include "legacy/MobileControlls.h"

#include <algorithm>

#include "legacy/LegacyRules.h"
#include "platform/engine/input.h"

void MobileControlls::onFrame(float dt) {
    const bool driveKeyHeld = inputManager && inputManager->driveHeld;
    if (engine::input().pointerHeld() || driveKeyHeld)
        inputYVal = std::min(inputYVal + legacy_rules::kThrottleRise * dt, 1.0f);
    else
        inputYVal = 0.0f;  // a lifted finger closes the throttle, so the car can coast to a stop
    inputXVal = inputManager ? inputManager->inputXVal : 0.0f;
}
