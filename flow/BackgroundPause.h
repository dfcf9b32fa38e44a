#pragma once
// A race pauses when the game goes out of sight (a browser tab in the
// background, a desktop window out of focus or minimised), so coming back
// finds the pause panel rather than a race that ran on, or stood frozen,
// without the player.
#include "platform/engine.h"

namespace NewCarController {

class BackgroundPause : public engine::Component {
public:
    void onFrame(float dt) override;
};

}  // namespace NewCarController
