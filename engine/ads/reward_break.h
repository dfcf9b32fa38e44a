#pragma once
// The offline stand-in for a rewarded advertisement: a full-screen "reward
// break" card on a canvas of its own, above everything, that closes after a
// few seconds of real time or by its close button.
#include "platform/ads.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui.h"

namespace ads {

class RewardBreak : public AdProvider {
public:
    static constexpr int kCanvasOrder = 1000;
    explicit RewardBreak(float seconds = 5.0f) : seconds_(seconds) {}

    bool ready() const override { return true; }
    bool open(engine::World& world) override;
    bool closed(engine::World& world, float realSeconds) override;
    void abandon() override;

    // The card while it is open (tests press its button).
    engine::Object* card() const { return card_.ptr(); }
    engine::Button* closeButton() const { return closeButton_.ptr(); }

private:
    void removeCard();
    float seconds_;
    float left_ = 0.0f;
    bool closeRequested_ = false;
    engine::Ref<engine::Object> card_;
    engine::Ref<engine::Button> closeButton_;
    engine::Ref<engine::TextLabel> countdown_;
};

}  // namespace ads
