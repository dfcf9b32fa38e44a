#pragma once
// The race's money: every change of the saved cash, the finish's reward
// saved together with the level it earns, and the double-reward claim. The
// cash on screen only shows what this has already saved.
namespace NewCarController {

class RewardLedger {
public:
    RewardLedger() = delete;

    // Changes the saved cash by `amount` (negative spends), held to the int
    // range, and enters the change into the double-reward amount. Returns the
    // new cash.
    static int changeCash(int amount);

    // The finish at `rank`, in one save: the rank's reward and, for a winning
    // rank, the level after the one raced. Returns the cash it added (less
    // than the reward only at the top of the range).
    static int settleFinish(int rank);

    // Adds the double-reward amount to the cash (never less than nothing) and
    // starts the amount again from 0.
    static void claimDoubleReward();
};

}  // namespace NewCarController
