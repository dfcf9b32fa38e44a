#pragma once
// "REPLAY" and the recorded race's time, in a corner while a replay plays:
// nobody mistakes a playback for a race they can drive.
#include "platform/engine.h"
#include "platform/engine/ui.h"

namespace NewCarController {

class ReplayBadge : public engine::Component {
public:
    engine::Ref<engine::Object> badge;  // hidden unless a replay plays
    engine::Ref<engine::TextLabel> text;

    void onFrame(float dt) override;
};

}  // namespace NewCarController
