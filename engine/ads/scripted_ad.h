#pragma once
// The headless advertisement: it closes a set number of frames after it
// opened, or never (to test a callback that must not run).
#include <optional>

#include "platform/ads.h"

namespace ads {

class ScriptedAd : public AdProvider {
public:
    // closeAfterFrames: frames the advertisement stays open; nullopt never closes.
    explicit ScriptedAd(std::optional<int> closeAfterFrames, bool loaded = true)
        : closeAfter_(closeAfterFrames), loaded_(loaded) {}

    bool ready() const override { return loaded_; }
    bool open(engine::World&) override {
        framesOpen_ = 0;
        ++opened_;
        return true;
    }
    bool closed(engine::World&, float) override { return closeAfter_ && ++framesOpen_ >= *closeAfter_; }

    int timesOpened() const { return opened_; }

private:
    std::optional<int> closeAfter_;
    bool loaded_;
    int framesOpen_ = 0;
    int opened_ = 0;
};

}  // namespace ads
