#include "flow/UIManager.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <algorithm>

#include "flow/RewardLedger.h"
#include "garage/GameData.h"
#include "garage/SettingsPanel.h"
#include "platform/ads.h"
#include "platform/engine/log.h"
#include "platform/engine/tags.h"
#include "race/NewCarUserControl.h"
#include "race/RaceRules.h"

namespace NewCarController {

namespace {
constexpr float kCoinStagger = 0.05f;
constexpr float kCoinFlight = 1.0f;
constexpr float kCoinSoundVolume = 0.5f;
// The no-cash popup grows in, holds, and shrinks away.
constexpr float kPopupGrowSeconds = 0.15f;
constexpr float kPopupHoldSeconds = 1.0f;

void setShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (auto* target = object.ptr()) target->setActive(shown);
}

void writeText(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (auto* target = label.ptr()) target->setText(text);
}
}  // namespace

void UIManager::onCreate() {
    world().application().targetFrameRate = 60;
    if (!instance) instance = this;
    // Shown by the race manager's start on boss levels only.
    if (!lapCounter && currentLapsElapsed) lapCounter = currentLapsElapsed->object();
    setShown(lapCounter, false);
    setShown(bossLevelBadge, false);
}

void UIManager::onStart() {
    updateCashTexts(0);
    setShown(gamePlayPage, false);
    updateBoosts();
    cashAS = getComponent<engine::AudioSource>();
    Player = world().findWithTag(engine::tags::Player);
    setShown(doubleRewardButton, false);
}

void UIManager::onFrame(float) {
    if (levelFinishPanel && levelFinishPanel->activeInHierarchy()) refreshDoubleRewardOffer();
}

void UIManager::showBossLevel() {
    if (!lapCounter && currentLapsElapsed) lapCounter = currentLapsElapsed->object();
    setShown(lapCounter, true);
    setShown(bossLevelBadge, true);
    setLapsElapsed(0);
}

void UIManager::updateCashTexts(int addedCashAmount) {
    RewardLedger::changeCash(addedCashAmount);
    showCash();
}

void UIManager::showCash() {
    const std::string cash = std::to_string(GameData::GetCurrentCash() - uncountedReward_);
    for (const auto& text : cashTexts) writeText(text, cash);
}

void UIManager::updateBoosts() {
    for (Consumable kind : consumablesInPlay()) {
        const std::string count = std::to_string(GameData::Get(consumableKind(kind).stock));
        writeText(consumable(kind).shopCount, count);
        writeText(consumable(kind).raceCount, count);
    }
}

void UIManager::setLapsElapsed(int elapsed) {
    writeText(currentLapsElapsed,
              lapSideHeading + " " + std::to_string(elapsed) + "/" + std::to_string(race_rules::kBossLaps));
}

void UIManager::ActicvateFinishPanel(int rank) {
    setShown(cashPanel, true);
    setShown(levelFinishPanel, true);
    // A rank without a badge keeps the image as it is: the reward must still be paid.
    if (auto* badge = rankImage.ptr()) {
        if (rank >= 1 && rank <= static_cast<int>(rankSprites.size()))
            badge->sprite = rankSprites[static_cast<std::size_t>(rank - 1)];
        else
            engine::log::warning("no rank badge for rank " + std::to_string(rank));
    }

    // The same threshold decides whether the saved level advances.
    const bool won = race_rules::isWinningRank(rank);
    const int reward = race_rules::rewardForRank(rank);
    writeText(winStatusText, won ? "Finished" : "Failed");
    writeText(LevelFinishNextButtonText, won ? "NEXT" : "RETRY");
    writeText(rewardCoinsText, std::to_string(reward));
    // Saved at once; the coins then count the counter up to it.
    uncountedReward_ += RewardLedger::settleFinish(rank);
    PlayCashAnimation(reward);
}

namespace {
std::string clockText(double seconds) {
    const long hundredths = std::lround(std::max(seconds, 0.0) * 100.0);
    char text[32];
    std::snprintf(text, sizeof(text), "%ld:%02ld.%02ld", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    return text;
}
}  // namespace

void UIManager::showRaceTime(double seconds, std::optional<double> best) {
    std::string text = "TIME " + clockText(seconds);
    if (best && seconds < *best) {
        text += "  NEW BEST";
    } else if (best) {
        char difference[32];
        std::snprintf(difference, sizeof(difference), "  +%.2f", seconds - *best);
        text += "  BEST " + clockText(*best) + difference;
    }
    writeText(raceTimeText, text);
}

void UIManager::countReward(int amount) {
    const int counted = std::min(amount, uncountedReward_);
    if (counted <= 0) return;
    uncountedReward_ -= counted;
    showCash();
}

void UIManager::refreshDoubleRewardOffer() {
    const int claim = std::max(0, GameData::tempDoubleRewardsCash);
    const bool offered = claim > 0 && world().service<ads::RewardedAds>().isLoaded();
    if (auto* button = doubleRewardButton.ptr(); button && button->activeSelf() != offered) button->setActive(offered);
    // The label changes only when the claim does, not every frame the panel shows.
    if (offered && claim != shownClaim_) writeText(doubleRewardText, "+" + std::to_string(claim));
    shownClaim_ = offered ? claim : -1;
}

void UIManager::PlayCashAnimation(int rewardAmount) {
    startRoutine(PlayAnimation(dummyCurrencyImages, targetCurencyImage, rewardAmount));
}

engine::Routine UIManager::PlayAnimation(std::vector<engine::Ref<engine::Object>> array,
                                         engine::Ref<engine::Object> targetPos, int targetScore) {
    const int coins = static_cast<int>(array.size());
    const int share = coins == 0 ? 0 : targetScore / coins;

    for (const auto& coinRef : array) {
        engine::Object& coin = coinRef.get();
        auto& random = world().random();
        const float a = static_cast<float>(random.range(-50, 50));
        const float b = static_cast<float>(random.range(-50, 50));
        coin.transform().setLocalScale(glm::vec3(1.0f));
        coin.transform().setLocalPosition({a, b, 0.0f});
        coin.setActive(true);
        co_await engine::seconds(kCoinStagger);
    }

    for (const auto& coinRef : array) {
        engine::Object& coin = coinRef.get();
        engine::Ref<engine::Object> landing = coin;
        tween::move(coin, targetPos->transform().position(), kCoinFlight).setOnComplete([this, landing, share] {
            if (auto* landed = landing.ptr()) landCoin(*landed, share);
        });
        co_await engine::seconds(kCoinStagger);
    }

    // Integer shares leave a remainder; count it at once so the total is exact.
    const int remainder = targetScore - coins * share;
    if (remainder > 0) countReward(remainder);
}

void UIManager::landCoin(engine::Object& coin, int share) {
    if (auto* background = currencyIndicatorBG.ptr(); background && background->onPlay.empty())
        background->restartById("coinHit");
    if (auto* source = cashAS.ptr(); source && SettingsPanel::instance)
        source->playOneShot(SettingsPanel::instance->cashCollectingSFX, kCoinSoundVolume);
    coin.setActive(false);
    countReward(share);
}

void UIManager::PlayNoCashPopupAnim() {
    if (isAnimating) return;
    engine::Object* popup = noCashPopupObj.ptr();
    if (!popup) return;
    isAnimating = true;
    popup->transform().setLocalScale(glm::vec3(1.0f));
    popup->setActive(true);
    // Its own animation: grows in from half size, holds, shrinks away; its end clears the flag and hides it.
    popup->transform().setLocalScale(glm::vec3(0.5f));
    engine::Ref<engine::Object> shown = popup;
    tween::scale(*popup, 1.0f, kPopupGrowSeconds).setOnComplete([this, shown] {
        if (!shown) return;
        tween::scale(*shown, 0.0f, kPopupGrowSeconds).setDelay(kPopupHoldSeconds).setOnComplete([this, shown] {
            CompleteAnimation();
            if (auto* target = shown.ptr()) target->setActive(false);
        });
    });
}

void UIManager::CompleteAnimation() { isAnimating = false; }

void UIManager::StartGame() {
    // The car is found first: without it the menu stays, rather than a race that cannot start.
    engine::Object* player = Player.ptr();
    NewCarUserControl* control = player ? player->getComponent<NewCarUserControl>() : nullptr;
    if (!control) {
        engine::log::error("StartGame: the player's car has no NewCarUserControl");
        return;
    }
    setShown(gameMenuPage, false);
    setShown(BGM, true);
    control->StartGame();
    setShown(cashPanel, false);
}

void UIManager::OnCheckpointRespawnButton() {
    engine::require(Player->getComponent<NewCarUserControl>(), "NewCarUserControl on the player's car").OnRespawn_CB();
}

void UIManager::PauseGame() {
    world().time().timeScale = 0.0f;
    engine::audio().setPaused(true);
    setShown(settingsP, true);
}

void UIManager::ResumeGame() {
    engine::audio().setPaused(false);
    world().time().timeScale = 1.0f;
    setShown(settingsP, false);
}

void UIManager::OnDoubleRewards() { RewardLedger::claimDoubleReward(); }

}  // namespace NewCarController
