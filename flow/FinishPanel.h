#pragma once
// The finish panel: the rank's badge, "Finished" or "Failed", the reward,
// the race time against the best, the next/retry label and the double-reward
// offer with what a claim would add.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui.h"

namespace NewCarController {

class FinishPanel {
public:
    engine::Ref<engine::Object> levelFinishPanel;
    engine::Ref<engine::TextLabel> LevelFinishNextButtonText;
    engine::Ref<engine::TextLabel> winStatusText;
    engine::Ref<engine::TextLabel> rewardCoinsText;
    engine::Ref<engine::TextLabel> raceTimeText;  // the time against the best
    engine::Ref<engine::Image> rankImage;
    std::vector<std::string> rankSprites;  // entry r - 1 is the badge of rank r
    engine::Ref<engine::Object> doubleRewardButton;
    engine::Ref<engine::TextLabel> doubleRewardText;

    bool shown() const;
    // Opens the panel for `rank`, paying `reward`.
    void show(int rank, int reward);
    // "TIME 0:31.42  BEST 0:30.10  +1.32", or "NEW BEST" when it beat the kept one.
    void showRaceTime(double seconds, std::optional<double> best);
    // The offer shows while an advertisement is loaded and a claim would add something.
    void showDoubleRewardOffer(int claim, bool adLoaded);

private:
    int shownClaim_ = -1;  // the "+N" on the double-reward button, -1 while it is hidden
};

}  // namespace NewCarController
