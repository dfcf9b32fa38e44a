#pragma once
// The race's rules, named once: who wins, what a race pays, which levels are
// boss races, how speed reads on the speedometer and which scene races.

namespace race_rules {

// Ranks 1 and 2 win: the level advances, the reward is the winner's.
constexpr int kLastWinningRank = 2;
constexpr int kWinReward = 100;
constexpr int kLossReward = 20;

// Every fifth level index (5, 10, ...) is a boss race of kBossLaps laps; index 0 never is.
constexpr int kBossLevelPeriod = 5;
constexpr int kBossLaps = 2;

// km/h shown to the player per track unit per second.
constexpr float kKmhPerTrackUnit = 4.0f;

// The race scene's build index: the start-up loader and every way out of a race load it.
constexpr int kRaceScene = 1;

constexpr bool isWinningRank(int rank) { return rank <= kLastWinningRank; }
constexpr int rewardForRank(int rank) { return isWinningRank(rank) ? kWinReward : kLossReward; }
constexpr bool isBossLevel(int levelIndex) { return levelIndex > 0 && levelIndex % kBossLevelPeriod == 0; }

}  // namespace race_rules
