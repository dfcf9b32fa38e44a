#pragma once
// The race scene's interface: menu and race pages, HUD texts, cash and
// consumable counters, the finish panel and the coin animation that pays the
// race reward into the cash counter.
#include <optional>
#include <string>
#include <vector>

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
    // One set of widgets for each kind in the table; the named fields of the
    // nitro and the shield below are their sets, so both ways reach one state.
    std::vector<ConsumableWidgets> consumableWidgets_ = std::vector<ConsumableWidgets>(consumableKinds().size());

public:
    static inline engine::Ref<UIManager> instance;

    ConsumableWidgets& consumable(Consumable kind) {
        return engine::at(consumableWidgets_, static_cast<std::size_t>(kind));
    }
    engine::Ref<engine::Image> timerFor(Consumable kind) override { return consumable(kind).timer; }

    engine::Ref<engine::Image> levelFillIndicator;
    engine::Ref<engine::TextLabel> currentLevelIndicator;
    engine::Ref<engine::TextLabel> rankText;
    engine::Ref<engine::TextLabel> menuLevelIndicator;
    engine::Ref<engine::TextLabel> speedIndicator;
    engine::Ref<engine::TextLabel>& currentNitroBoosts = consumable(Consumable::Nitro).raceCount;
    engine::Ref<engine::TextLabel>& currentShieldPacks = consumable(Consumable::Shield).raceCount;
    engine::Ref<engine::TextLabel> currentLapsElapsed;
    // What shows and hides with the lap counter (its text and backing); the text's object when empty.
    engine::Ref<engine::Object> lapCounter;
    // The menu page's word that this is a boss race; shown on boss levels only.
    engine::Ref<engine::Object> bossLevelBadge;
    std::vector<engine::Ref<engine::Object>> dummyCurrencyImages;
    engine::Ref<engine::Object> targetCurencyImage;
    engine::Ref<tween::TweenAnimation> currencyIndicatorBG;
    engine::Ref<engine::Object> gameMenuPage;
    engine::Ref<engine::Object> gamePlayPage;
    engine::Ref<engine::Object> cashPanel;
    engine::Ref<engine::Object> levelFinishPanel;
    engine::Ref<engine::TextLabel> LevelFinishNextButtonText;
    engine::Ref<engine::Object> newCarUnlockedUI;
    engine::Ref<engine::Image> newCarIconImage;
    engine::Ref<engine::TextLabel> winStatusText;
    engine::Ref<engine::TextLabel> rewardCoinsText;
    engine::Ref<engine::TextLabel> raceTimeText;  // on the finish panel: the time against the best
    engine::Ref<engine::Image> rankImage;
    std::vector<std::string> rankSprites;
    std::vector<engine::Ref<engine::TextLabel>> cashTexts;
    engine::Ref<engine::TextLabel>& nitroIndicatorText = consumable(Consumable::Nitro).shopCount;
    engine::Ref<engine::TextLabel>& shieldIndicatorText = consumable(Consumable::Shield).shopCount;
    engine::Ref<engine::Object> BGM;
    engine::Ref<engine::Object> settingsP;
    std::string lapSideHeading;
    engine::Ref<engine::Object> PauseHomeButton;
    engine::Ref<engine::Image>& nitroTimerUI = consumable(Consumable::Nitro).timer;
    engine::Ref<engine::Image>& shieldTimerUI = consumable(Consumable::Shield).timer;
    engine::Ref<engine::Object> noCashPopupObj;
    bool isAnimating = false;
    engine::Ref<engine::AudioSource> cashAS;
    engine::Ref<engine::Object> Player;
    // The finish panel's double-reward offer and the "+N" it would add.
    engine::Ref<engine::Object> doubleRewardButton;
    engine::Ref<engine::TextLabel> doubleRewardText;

    void updateCashTexts(int addedCashAmount);
    // Every kind's count, on the race page and the shop.
    void updateBoosts();
    void setLapsElapsed(int elapsed);
    void ActicvateFinishPanel(int rank);
    // "TIME 0:31.42  BEST 0:30.10  +1.32", or "NEW BEST" when it beat the kept
    // one.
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

private:
    void landCoin(engine::Object& coin, int share);
    // The cash texts: the saved cash less what the coins have still to count.
    void showCash();
    // Counts up to `amount` more of the saved reward onto the cash texts.
    void countReward(int amount);
    void refreshDoubleRewardOffer();

    int uncountedReward_ = 0;
    int shownClaim_ = -1;  // the "+N" on the double-reward button, -1 while it is hidden
};

}  // namespace NewCarController
