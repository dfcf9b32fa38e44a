#include "flow/RewardedOffer.h"

#include <utility>

#include "platform/ads.h"
#include "platform/engine/audio.h"
#include "platform/engine/time.h"

namespace NewCarController {

bool RewardedOffer::offer(engine::World& world, std::function<void()> onClosed) {
    auto& ads = world.service<ads::RewardedAds>();
    if (!ads.isLoaded()) return false;
    if (ads.show(std::move(onClosed))) return true;
    resumeTimeAndAudio();
    return false;
}

void RewardedOffer::resumeTimeAndAudio() {
    engine::time().timeScale = 1.0f;
    engine::audio().setPaused(false);
}

}  // namespace NewCarController
