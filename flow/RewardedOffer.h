#pragma once
// A rewarded advertisement offered from the race: shown only when one is
// loaded, and one that cannot start never leaves the game frozen. The
// service pauses the game while it shows; the close callback resumes first.
#include <functional>

#include "platform/engine/world.h"

namespace NewCarController {

class RewardedOffer {
public:
    RewardedOffer() = delete;

    // Shows an advertisement that runs `onClosed` when it closes; false when
    // none is loaded or it could not start (the game then runs on, nothing granted).
    static bool offer(engine::World& world, std::function<void()> onClosed);

    // Time scale 1 and audio running: what every close callback does before its reward.
    static void resumeTimeAndAudio();
};

}  // namespace NewCarController
