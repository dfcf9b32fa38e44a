#include "flow/UIManager.h"

#include <algorithm>
#include <string>

#include "flow/RewardLedger.h"
#include "flow/WidgetWrites.h"
#include "garage/GameData.h"
#include "platform/ads.h"
#include "platform/engine/log.h"
#include "platform/engine/tags.h"
#include "race/NewCarUserControl.h"
#include "race/RaceRules.h"

namespace NewCarController {

void UIManager::onCreate() {
    world().application().targetFrameRate = 60;
    if (!instance) instance = this;
    // Shown by the race manager's start on boss levels only.
    racePage_.showLapCounter(false);
    menuPage_.showBossLevel(false);
}

void UIManager::onStart() {
    // Adding 0 leaves the cash and the doubling total as they are and just fills the labels.
    updateCashTexts(0);
    setShown(gamePlayPage, false);
    updateBoosts();
    cashAS = getComponent<engine::AudioSource>();
    // Level set-up starts earlier and has spawned the car by now. StartGame and the respawn button
    // both use this reference.
    Player = world().findWithTag(engine::tags::Player);
    setShown(doubleRewardButton, false);
}

void UIManager::onFrame(float) {
    if (finishPanel_.shown())
        finishPanel_.showDoubleRewardOffer(std::max(0, GameData::tempDoubleRewardsCash),
                                           world().service<ads::RewardedAds>().isLoaded());
}

void UIManager::showBossLevel() {
    racePage_.showLapCounter(true);
    menuPage_.showBossLevel(true);
    setLapsElapsed(0);
}

void UIManager::updateCashTexts(int addedCashAmount) {
    RewardLedger::changeCash(addedCashAmount);
    cashCounter_.show();
}

void UIManager::updateBoosts() {
    for (Consumable kind : consumablesInPlay()) {
        const std::string count = std::to_string(GameData::Get(consumableKind(kind).stock));
        writeText(consumable(kind).shopCount, count);
        writeText(consumable(kind).raceCount, count);
    }
}

void UIManager::setLapsElapsed(int elapsed) { racePage_.setLapsElapsed(elapsed); }

void UIManager::ActicvateFinishPanel(int rank) {
    // Saved first: whatever the panel then fails to show, the race is paid for.
    cashCounter_.holdBack(RewardLedger::settleFinish(rank));
    cashCounter_.showPanel(true);
    const int reward = race_rules::rewardForRank(rank);
    finishPanel_.show(rank, reward);
    PlayCashAnimation(reward);
}

void UIManager::showRaceTime(double seconds, std::optional<double> best) { finishPanel_.showRaceTime(seconds, best); }

void UIManager::PlayCashAnimation(int rewardAmount) {
    startRoutine(PlayAnimation(dummyCurrencyImages, targetCurencyImage, rewardAmount));
}

engine::Routine UIManager::PlayAnimation(std::vector<engine::Ref<engine::Object>> array,
                                         engine::Ref<engine::Object> targetPos, int targetScore) {
    return coinFlight_.fly(world(), std::move(array), std::move(targetPos), targetScore,
                           [this](int amount) { cashCounter_.countUp(amount); });
}

void UIManager::PlayNoCashPopupAnim() { menuPage_.PlayNoCashPopupAnim(); }

void UIManager::CompleteAnimation() { menuPage_.CompleteAnimation(); }

void UIManager::StartGame() {
    // The car is found first: without it the menu stays, rather than a race that cannot start.
    engine::Object* player = Player.ptr();
    NewCarUserControl* control = player ? player->getComponent<NewCarUserControl>() : nullptr;
    if (!control) {
        engine::log::error("StartGame: the player's car has no NewCarUserControl");
        return;
    }
    menuPage_.leaveForTheRace();
    control->StartGame();
    cashCounter_.showPanel(false);
}

void UIManager::OnCheckpointRespawnButton() {
    engine::require(Player->getComponent<NewCarUserControl>(), "NewCarUserControl on the player's car").OnRespawn_CB();
}

void UIManager::PauseGame() { racePage_.showPaused(true); }

void UIManager::ResumeGame() { racePage_.showPaused(false); }

void UIManager::OnDoubleRewards() { RewardLedger::claimDoubleReward(); }

}  // namespace NewCarController
