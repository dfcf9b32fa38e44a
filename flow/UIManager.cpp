#include "flow/UIManager.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "garage/GameData.h"
#include "garage/SettingsPanel.h"
#include "race/NewCarUserControl.h"

namespace NewCarController {

namespace {
constexpr int kWinReward = 100;
constexpr int kLossReward = 20;
constexpr float kCoinStagger = 0.05f;
constexpr float kCoinFlight = 1.0f;
constexpr float kCoinSoundVolume = 0.5f;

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
}

void UIManager::onStart() {
    updateCashTexts(0);
    setShown(gamePlayPage, false);
    updateBoosts();
    cashAS = getComponent<engine::AudioSource>();
    Player = world().findWithTag("Player");
}

void UIManager::updateCashTexts(int addedCashAmount) {
    const int cash = GameData::GetCurrentCash() + addedCashAmount;
    GameData::tempDoubleRewardsCash += addedCashAmount;
    GameData::SetCurrentCash(cash);
    for (const auto& text : cashTexts) writeText(text, std::to_string(cash));
}

void UIManager::updateBoosts() {
    const std::string nitro = std::to_string(GameData::GetCurrentNitroBoosts());
    const std::string shields = std::to_string(GameData::GetCurrentShields());
    writeText(nitroIndicatorText, nitro);
    writeText(currentNitroBoosts, nitro);
    writeText(shieldIndicatorText, shields);
    writeText(currentShieldPacks, shields);
}

void UIManager::setLapsElapsed(int elapsed) {
    writeText(currentLapsElapsed, lapSideHeading + " " + std::to_string(elapsed) + "/2");
}

void UIManager::ActicvateFinishPanel(int rank) {
    setShown(cashPanel, true);
    setShown(levelFinishPanel, true);
    if (auto* badge = rankImage.ptr()) badge->sprite = engine::at(rankSprites, static_cast<std::size_t>(rank - 1));

    // The same threshold decides whether the saved level advances.
    const bool won = rank < 3;
    const int reward = won ? kWinReward : kLossReward;
    writeText(winStatusText, won ? "Finished" : "Failed");
    writeText(LevelFinishNextButtonText, won ? "NEXT" : "RETRY");
    writeText(rewardCoinsText, std::to_string(reward));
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

    // Integer shares leave a remainder; pay it at once so the total is exact.
    const int remainder = targetScore - coins * share;
    if (remainder > 0) updateCashTexts(remainder);
}

void UIManager::landCoin(engine::Object& coin, int share) {
    if (auto* background = currencyIndicatorBG.ptr(); background && background->onPlay.empty())
        background->restartById("coinHit");
    if (auto* source = cashAS.ptr(); source && SettingsPanel::instance)
        source->playOneShot(SettingsPanel::instance->cashCollectingSFX, kCoinSoundVolume);
    coin.setActive(false);
    updateCashTexts(share);
}

void UIManager::StartGame() {
    setShown(gameMenuPage, false);
    setShown(BGM, true);
    engine::require(Player->getComponent<NewCarUserControl>(), "NewCarUserControl on the player's car").StartGame();
    setShown(cashPanel, false);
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

void UIManager::OnDoubleRewards() {
    GameData::SetCurrentCash(GameData::GetCurrentCash() + GameData::tempDoubleRewardsCash);
    GameData::tempDoubleRewardsCash = 0;
}

}  // namespace NewCarController
