#include "flow/FinishPanel.h"

#include <cstdio>

#include "flow/RaceClockText.h"
#include "flow/WidgetWrites.h"
#include "platform/engine/log.h"
#include "race/RaceRules.h"

namespace NewCarController {

bool FinishPanel::shown() const { return levelFinishPanel && levelFinishPanel->activeInHierarchy(); }

void FinishPanel::show(int rank, int reward) {
    setShown(levelFinishPanel, true);
    // A rank without a badge keeps the image as it is: the rest must still show.
    if (auto* badge = rankImage.ptr()) {
        if (rank >= 1 && rank <= static_cast<int>(rankSprites.size()))
            badge->sprite = rankSprites[static_cast<std::size_t>(rank - 1)];
        else
            engine::log::warning("no rank badge for rank " + std::to_string(rank));
    }
    // The same threshold decides whether the saved level advances.
    const bool won = race_rules::isWinningRank(rank);
    writeText(winStatusText, won ? "Finished" : "Failed");
    writeText(LevelFinishNextButtonText, won ? "NEXT" : "RETRY");
    writeText(rewardCoinsText, std::to_string(reward));
}

void FinishPanel::showRaceTime(double seconds, std::optional<double> best) {
    std::string text = "TIME " + raceClockText(seconds);
    if (best && seconds < *best) {
        text += "  NEW BEST";
    } else if (best) {
        char difference[32];
        std::snprintf(difference, sizeof(difference), "  +%.2f", seconds - *best);
        text += "  BEST " + raceClockText(*best) + difference;
    }
    writeText(raceTimeText, text);
}

void FinishPanel::showDoubleRewardOffer(int claim, bool adLoaded) {
    const bool offered = claim > 0 && adLoaded;
    if (auto* button = doubleRewardButton.ptr(); button && button->activeSelf() != offered) button->setActive(offered);
    // The label changes only when the claim does, not every frame the panel shows.
    if (offered && claim != shownClaim_) writeText(doubleRewardText, "+" + std::to_string(claim));
    shownClaim_ = offered ? claim : -1;
}

}  // namespace NewCarController
