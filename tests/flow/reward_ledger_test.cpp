// The race's money: the finish saves the reward and the level it earns at
// once, from the level that was raced, and saved numbers stop at the top of
// the range instead of wrapping.
#include <gtest/gtest.h>

#include <climits>

#include "engine/store/commit_listener.h"
#include "flow/RewardLedger.h"
#include "garage/GameData.h"
#include "tests/support/temporary_store.h"

namespace {

using NewCarController::RewardLedger;

class RewardLedgerTest : public ::testing::Test {
protected:
    void SetUp() override { GameData::tempDoubleRewardsCash = 0; }
    testing_store::TemporaryStore store;
};

struct FinishCase {
    int savedLevel;
    int cash;
    int rank;
    int level;    // saved after the finish
    int newCash;  // saved after the finish
};

TEST_F(RewardLedgerTest, TheFinishSavesTheRewardAndTheLevelFromTheOneRaced) {
    for (const FinishCase c : {
             FinishCase{0, 50, 1, 1, 150},
             FinishCase{4, 50, 2, 5, 150},
             FinishCase{4, 50, 3, 4, 70},
             // A damaged save races level 0: a win leads to level 1, a loss leaves the save as it is.
             FinishCase{-1, 50, 1, 1, 150},
             FinishCase{INT_MIN, 50, 1, 1, 150},
             FinishCase{-1, 50, 4, -1, 70},
             // The top of the range: the last level is raced again, the cash stays where it is.
             FinishCase{INT_MAX, 50, 1, INT_MAX, 150},
             FinishCase{0, INT_MAX, 1, 1, INT_MAX},
             FinishCase{0, INT_MAX - 10, 3, 0, INT_MAX},
         }) {
        SCOPED_TRACE(testing::Message() << c.savedLevel << " " << c.cash << " rank " << c.rank);
        GameData::SetCurrentLevelIndex(c.savedLevel);
        GameData::SetCurrentCash(c.cash);
        GameData::tempDoubleRewardsCash = 0;
        const int added = RewardLedger::settleFinish(c.rank);
        EXPECT_EQ(GameData::GetCurrentLevelIndex(), c.level);
        EXPECT_EQ(GameData::GetCurrentCash(), c.newCash);
        EXPECT_EQ(added, c.newCash - c.cash);
        EXPECT_EQ(GameData::tempDoubleRewardsCash, added) << "the double reward doubles what was really paid";
    }
}

TEST_F(RewardLedgerTest, TheRewardAndTheLevelLandInOneSave) {
    GameData::SetCurrentLevelIndex(2);
    GameData::SetCurrentCash(50);
    int commits = 0;
    engine::setStoreCommitListener([&] { ++commits; });
    RewardLedger::settleFinish(1);
    engine::setStoreCommitListener({});
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(GameData::GetCurrentLevelIndex(), 3);
    EXPECT_EQ(GameData::GetCurrentCash(), 150);
}

TEST_F(RewardLedgerTest, CashChangesStopAtTheEndsOfTheRange) {
    GameData::SetCurrentCash(INT_MAX - 5);
    EXPECT_EQ(RewardLedger::changeCash(500), INT_MAX);
    EXPECT_EQ(GameData::tempDoubleRewardsCash, 5);
    GameData::SetCurrentCash(INT_MIN + 5);
    EXPECT_EQ(RewardLedger::changeCash(-500), INT_MIN);

    // A claim on a cash at the top keeps it there.
    GameData::SetCurrentCash(INT_MAX);
    GameData::tempDoubleRewardsCash = 100;
    RewardLedger::claimDoubleReward();
    EXPECT_EQ(GameData::GetCurrentCash(), INT_MAX);
    EXPECT_EQ(GameData::tempDoubleRewardsCash, 0);
}

}  // namespace
