#pragma once
// The rewarded-advertisement service.
//
//     auto& ads = world.service<ads::RewardedAds>();
//     if (ads.isLoaded()) ads.show([this] { grantReward(); });
//
// show() answers whether an advertisement started. When it did, the callback
// runs exactly once, on the main loop at the start of a frame after the
// advertisement closed; never inside show(). While it is open the game is
// paused: time scale 0 and, through onPause, the global audio pause.
//
// Where the advertisement comes from is a provider. The game ships an offline
// one, the "reward break" card; RACER_ADS=off in the environment leaves the
// service without a provider, and then nothing is ever loaded.
#include <functional>
#include <memory>

#include "platform/engine/world.h"

namespace ads {

// One source of advertisements.
class AdProvider {
public:
    virtual ~AdProvider() = default;
    virtual bool ready() const = 0;
    // Opens an advertisement; false when none could start.
    virtual bool open(engine::World& world) = 0;
    // Called once per frame while open, with the frame's real time; true once it has closed.
    virtual bool closed(engine::World& world, float realSeconds) = 0;
    // The scene went away under an open advertisement.
    virtual void abandon() {}
};

class RewardedAds : public engine::Service {
public:
    explicit RewardedAds(engine::World& world);
    ~RewardedAds() override;

    bool isLoaded() const;
    bool show(std::function<void()> onClosed);
    bool showing() const { return showing_; }

    // Replaces the provider (nullptr: advertisements off).
    void useProvider(std::unique_ptr<AdProvider> provider);
    AdProvider* provider() const { return provider_.get(); }

    // Called with true when an advertisement opens and false when it closes,
    // before the callback; the application binds the global audio pause here.
    std::function<void(bool paused)> onPause;

    void onInput() override;
    void onSceneUnloaded() override;

private:
    void setPaused(bool paused);

    engine::World& world_;
    std::unique_ptr<AdProvider> provider_;
    std::function<void()> onClosed_;
    bool showing_ = false;
    float timeScaleBefore_ = 1.0f;
};

// The provider the environment asks for: the reward break card, or none when
// RACER_ADS is "off".
std::unique_ptr<AdProvider> providerFromEnvironment();

}  // namespace ads
