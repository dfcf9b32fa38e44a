#pragma once
// Keys and a gamepad as a second way to race beside touch: they write the
// same steering value and drive flag of the input manager and call the same
// race operations as the race page's buttons, so the race rules stay one.
//
//   keyboard: Up or Space drive, Left/Right steer, P or Esc pause
//   gamepad:  right trigger or A drive, left stick (or the pad) steer, Start pause
// and each consumable's key and button from its row (N and X nitro, S and Y shield).
// On the menu page Enter, Space or Up (A or Start on a gamepad) starts the
// race.
#include <vector>

#include "flow/KeySteering.h"
#include "platform/engine.h"

namespace NewCarController {

class KeyboardGamepadInput : public engine::Component {
public:
    KeySteering keys;
    // Panels over the menu page (shop, settings) that keep the start keys from
    // starting the race.
    std::vector<engine::Ref<engine::Object>> menuOverlays;

    // After the input manager has turned this frame's touches into steering.
    int order() const override { return 10; }
    void onFrame(float dt) override;

private:
    void steer(float dt);
    void actOnPresses();
    bool menuShowing() const;
};

}  // namespace NewCarController
