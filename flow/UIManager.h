#pragma once
// The race scene's interface, as the rest of the game reaches it. The work is
// done by its parts, each owning its widgets: the menu page, the race page,
// the cash counter, the reward's coin flight and the finish panel; every
// cash change goes through the RewardLedger. The fields below are the parts'
// own, named here as the scene and the game know them.
#include <optional>
#include <string>
#include <vector>

#include "flow/CashCounter.h"
#include "flow/CoinFlight.h"
#include "flow/FinishPanel.h"
#include "flow/MenuPage.h"
#include "flow/RacePage.h"
#include "platform/engine.h"
#include "platform/engine/audio.h"
#include "platform/engine/ui.h"
#include "platform/tween.h"
#include "race/ConsumableKinds.h"
#include "race/ConsumableTimers.h"

namespace NewCarController {

// A consumable kind's widgets: its count on the race page and on its shop
// card, and the countdown ring around its race-page button.
struct ConsumableWidgets {
    engine::Ref<engine::TextLabel> raceCount;
    engine::Ref<engine::TextLabel> shopCount;
    engine::Ref<engine::Image> timer;
};

class UIManager : public ConsumableTimers {
    // Declared first: the named fields below refer into them.
    MenuPage menuPage_;
    RacePage racePage_;
    CashCounter cashCounter_;
    CoinFlight coinFlight_;
    FinishPanel finishPanel_;
    // One set of widgets for each kind in the table; the named fields of the
    // nitro and the shield below are their sets, so both ways reach one state.
    std::vector<ConsumableWidgets> consumableWidgets_ = std::vector<ConsumableWidgets>(consumableKinds().size());

public:
    static inline engine::Ref<UIManager> instance;

    ConsumableWidgets& consumable(Consumable kind) {
        return engine::at(consumableWidgets_, static_cast<std::size_t>(kind));
    }
    engine::Ref<engine::Image> timerFor(Consumable kind) override { return consumable(kind).timer; }

    engine::Ref<engine::Image>& levelFillIndicator = racePage_.levelFillIndicator;
    engine::Ref<engine::TextLabel>& currentLevelIndicator = racePage_.currentLevelIndicator;
    engine::Ref<engine::TextLabel>& rankText = racePage_.rankText;
    engine::Ref<engine::TextLabel>& menuLevelIndicator = menuPage_.menuLevelIndicator;
    engine::Ref<engine::TextLabel>& speedIndicator = racePage_.speedIndicator;
    engine::Ref<engine::TextLabel>& currentNitroBoosts = consumable(Consumable::Nitro).raceCount;
    engine::Ref<engine::TextLabel>& currentShieldPacks = consumable(Consumable::Shield).raceCount;
    engine::Ref<engine::TextLabel>& currentLapsElapsed = racePage_.currentLapsElapsed;
    engine::Ref<engine::Object>& lapCounter = racePage_.lapCounter;
    engine::Ref<engine::Object>& bossLevelBadge = menuPage_.bossLevelBadge;
    std::vector<engine::Ref<engine::Object>>& dummyCurrencyImages = coinFlight_.dummyCurrencyImages;
    engine::Ref<engine::Object>& targetCurencyImage = coinFlight_.targetCurencyImage;
    engine::Ref<tween::TweenAnimation>& currencyIndicatorBG = coinFlight_.currencyIndicatorBG;
    engine::Ref<engine::Object>& gameMenuPage = menuPage_.gameMenuPage;
    engine::Ref<engine::Object>& gamePlayPage = racePage_.gamePlayPage;
    engine::Ref<engine::Object>& cashPanel = cashCounter_.cashPanel;
    engine::Ref<engine::Object>& levelFinishPanel = finishPanel_.levelFinishPanel;
    engine::Ref<engine::TextLabel>& LevelFinishNextButtonText = finishPanel_.LevelFinishNextButtonText;
    engine::Ref<engine::Object>& newCarUnlockedUI = menuPage_.newCarUnlockedUI;
    engine::Ref<engine::Image>& newCarIconImage = menuPage_.newCarIconImage;
    engine::Ref<engine::TextLabel>& winStatusText = finishPanel_.winStatusText;
    engine::Ref<engine::TextLabel>& rewardCoinsText = finishPanel_.rewardCoinsText;
    engine::Ref<engine::TextLabel>& raceTimeText = finishPanel_.raceTimeText;
    engine::Ref<engine::Image>& rankImage = finishPanel_.rankImage;
    std::vector<std::string>& rankSprites = finishPanel_.rankSprites;
    std::vector<engine::Ref<engine::TextLabel>>& cashTexts = cashCounter_.cashTexts;
    engine::Ref<engine::TextLabel>& nitroIndicatorText = consumable(Consumable::Nitro).shopCount;
    engine::Ref<engine::TextLabel>& shieldIndicatorText = consumable(Consumable::Shield).shopCount;
    engine::Ref<engine::Object>& BGM = menuPage_.BGM;
    engine::Ref<engine::Object>& settingsP = racePage_.settingsP;
    std::string& lapSideHeading = racePage_.lapSideHeading;
    engine::Ref<engine::Object>& PauseHomeButton = racePage_.PauseHomeButton;
    engine::Ref<engine::Image>& nitroTimerUI = consumable(Consumable::Nitro).timer;
    engine::Ref<engine::Image>& shieldTimerUI = consumable(Consumable::Shield).timer;
    engine::Ref<engine::Object>& noCashPopupObj = menuPage_.noCashPopupObj;
    bool& isAnimating = menuPage_.isAnimating;
    engine::Ref<engine::AudioSource>& cashAS = coinFlight_.cashAS;
    engine::Ref<engine::Object> Player;
    engine::Ref<engine::Object>& doubleRewardButton = finishPanel_.doubleRewardButton;
    engine::Ref<engine::TextLabel>& doubleRewardText = finishPanel_.doubleRewardText;

    MenuPage& menuPage() { return menuPage_; }
    RacePage& racePage() { return racePage_; }
    CashCounter& cashCounter() { return cashCounter_; }
    FinishPanel& finishPanel() { return finishPanel_; }

    // Changes the saved cash by the amount (negative spends) and shows it.
    void updateCashTexts(int addedCashAmount);
    // Every kind's count, on the race page and the shop.
    void updateBoosts();
    void setLapsElapsed(int elapsed);
    // Saves the rank's reward (and a win's next level), opens the finish panel and flies the coins.
    void ActicvateFinishPanel(int rank);
    void showRaceTime(double seconds, std::optional<double> best);
    void PlayCashAnimation(int rewardAmount);
    engine::Routine PlayAnimation(std::vector<engine::Ref<engine::Object>> array, engine::Ref<engine::Object> targetPos,
                                  int targetScore);
    void PlayNoCashPopupAnim();
    void CompleteAnimation();
    void StartGame();
    void PauseGame();
    void ResumeGame();
    void OnCheckpointRespawnButton();
    void OnDoubleRewards();
    // Boss races say so on the menu page and count their laps on the race page.
    void showBossLevel();

    void onCreate() override;
    void onStart() override;
    void onFrame(float dt) override;
};

}  // namespace NewCarController
