#include "flow/RewardLedger.h"

#include <algorithm>
#include <climits>

#include "flow/LevelManager.h"
#include "garage/GameData.h"
#include "garage/SavedNumbers.h"
#include "race/RaceRules.h"

namespace NewCarController {

int RewardLedger::changeCash(int amount) {
    const int before = GameData::GetCurrentCash();
    const int cash = saturatingAdd(before, amount);
    // What was really added or taken: a cash at the top of the range earns nothing more.
    GameData::tempDoubleRewardsCash = saturatingAdd(GameData::tempDoubleRewardsCash, cash - before);
    GameData::SetCurrentCash(cash);
    return cash;
}

int RewardLedger::settleFinish(int rank) {
    int added = 0;
    // A game that ends during the coin flight keeps both the reward and the
    // advance, or neither.
    GameData::Batch([&] {
        // Advancing from the level raced, not the stored number: a damaged save
        // raced as level 0 leads to level 1. The last level is raced again.
        if (const int raced = levelInPlay(); race_rules::isWinningRank(rank) && raced < INT_MAX)
            GameData::SetCurrentLevelIndex(raced + 1);
        const int before = GameData::GetCurrentCash();
        added = changeCash(race_rules::rewardForRank(rank)) - before;
    });
    return added;
}

void RewardLedger::claimDoubleReward() {
    // Spending enters the amount as negatives: a claim never takes cash away.
    GameData::SetCurrentCash(saturatingAdd(GameData::GetCurrentCash(), std::max(0, GameData::tempDoubleRewardsCash)));
    GameData::tempDoubleRewardsCash = 0;
}

}  // namespace NewCarController
