#pragma once
// Keys and a gamepad in the classic race, as in the main race: Up or Space
// (A or the right trigger) drive, Left/Right (the pad or the left stick)
// steer, P or Esc (Start) pause and resume while racing. They write the same
// throttle flag and steering value that touch does, so the cars read one input.
#include "flow/InputManager.h"
#include "flow/KeySteering.h"
#include "legacy/ClassicPause.h"
#include "legacy/LegacyRules.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

class ClassicKeyboardGamepadInput : public engine::Component {
public:
    engine::Ref<NewCarController::InputManager> inputManager;
    engine::Ref<ClassicPause> pause;
    NewCarController::KeySteering keys;

    // After the touch steering of the frame, before the throttle and steering are read.
    int order() const override { return legacy_rules::order::ClassicKeys; }
    void onFrame(float dt) override;

private:
    bool racing() const;
};
