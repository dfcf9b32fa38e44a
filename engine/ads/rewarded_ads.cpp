#include <cstdlib>
#include <exception>
#include <string_view>
#include <utility>
#include "platform/engine/audio.h"

#include "engine/ads/reward_break.h"
#include "platform/ads.h"
#include "platform/engine/log.h"
#include "platform/engine/ui.h"

namespace ads {

std::unique_ptr<AdProvider> providerFromEnvironment() {
    const char* setting = std::getenv("RACER_ADS");
    // With no provider, isLoaded() stays false and show() refuses.
    if (setting && std::string_view(setting) == "off") return nullptr;
    return std::make_unique<RewardBreak>();
}

RewardedAds::RewardedAds(engine::World& world) : world_(world), provider_(providerFromEnvironment()) {
    // Made now, not while the frame loop walks its services (a close callback may show the card).
    world_.service<engine::EventSystem>();
}

RewardedAds::~RewardedAds() = default;

void RewardedAds::useProvider(std::unique_ptr<AdProvider> provider) {
    if (showing_ && provider_) provider_->abandon();
    showing_ = false;
    onClosed_ = nullptr;
    provider_ = std::move(provider);
}

bool RewardedAds::isLoaded() const { return provider_ && !showing_ && provider_->ready(); }

bool RewardedAds::show(std::function<void()> onClosed) {
    // Nothing is paused or stored until the provider has opened, so a failed show() leaves the
    // game running.
    if (!isLoaded() || !provider_->open(world_)) return false;
    showing_ = true;
    onClosed_ = std::move(onClosed);
    setPaused(true);
    return true;
}

void RewardedAds::setPaused(bool paused) {
    if (paused) {
        timeScaleBefore_ = world_.time().timeScale;
        world_.time().timeScale = 0.0f;
    } else {
        world_.time().timeScale = timeScaleBefore_;
    }
    world_.service<engine::AudioService>().setPaused(paused);
    if (onPause) onPause(paused);
}

void RewardedAds::onInput() {
    // Needs unscaled time: the time scale is 0 while the card is up, so scaled time would never
    // end the countdown.
    if (!showing_ || !provider_->closed(world_, world_.time().unscaledDeltaTime)) return;
    showing_ = false;
    // Resumes before the callback runs: a show() made there would otherwise save 0 as the time
    // scale to restore.
    setPaused(false);
    // Taken out first: the callback may show the next advertisement.
    const auto callback = std::exchange(onClosed_, nullptr);
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& failure) {
        engine::log::error(std::string("advertisement close callback failed: ") + failure.what());
    }
}

void RewardedAds::onSceneUnloaded() {
    if (!showing_) return;
    // The callback belongs to the scene that went; the next scene starts unpaused.
    provider_->abandon();
    showing_ = false;
    onClosed_ = nullptr;
    engine::log::warning("advertisement dropped: the scene was unloaded while it was open");
}

}  // namespace ads
