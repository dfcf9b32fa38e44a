#pragma once
// The race manager: has every car ranked each frame (RaceRanking) and feeds
// the HUD, holds the flags the race core reads (race started, race ended),
// spends the consumables, offers the rewarded advertisements (RewardedOffer)
// and leaves the race by reloading the race scene.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "flow/Consumables.h"
#include "platform/engine.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"
#include "race/RaceFlow.h"
#include "race/RaceRules.h"

class CarSplineMover;
class NewCarUserControl;

namespace NewCarController {

class GameManager : public RaceFlow {
public:
    static inline engine::Ref<GameManager> instance;
    // The race scene's build index: every way out of a race reloads it.
    static constexpr int kRaceScene = race_rules::kRaceScene;

    std::vector<engine::Ref<CarSplineMover>> carSplineMovers;
    engine::Ref<CarSplineMover> playerSplineMover;
    engine::Ref<NewCarUserControl> myPlayerCarControl;
    bool gameEnded = false;
    bool isBossLevel = false;
    bool gameStarted = false;
    engine::PostProcessProfilePtr ppProfile;
    // The profile's chromatic-aberration effect, shared with the profile itself.
    std::shared_ptr<engine::ChromaticAberration> chromaticAbbrevation;
    // Spending and granting every consumable kind; the badges are its, the two below name the first two.
    Consumables consumables{*this};
    engine::Ref<engine::Object>& adIconForNitro = consumables.adIcon(Consumable::Nitro);
    engine::Ref<engine::Object>& adIconForShield = consumables.adIcon(Consumable::Shield);
    engine::Ref<engine::InputField> levelInputField;
    engine::Ref<engine::Object> BlackScreen;

    // Shows the consumable's advert badge while its stock is used up (also as (count, isNitro)).
    using RaceFlow::CheckToActivateAdIcon;
    void CheckToActivateAdIcon(int currentBoosts, Consumable kind) override;
    // Orders carSplineMovers by progress, writes every myRank, returns the player's.
    int calculateRank();
    void loadAllCars();
    void DisableBlackScreen();

    // The race scene's controls.
    void activateBoost();
    void activateShield();
    void activateShieldWithoutButton();
    void applyBreak();
    void PauseGame(bool isPaused);
    void reloadScene();
    void ReloadScene_CB();
    void OnDoubleRewards();
    void OnDoubleRewardsClaim();
    void WatchAdForNitroCallBack();
    void WatchAdForShieldCallBack();
    void setToBossLevel();
    void setCarTypesToLoop();
    void DummyLoadlevel();

    // What the race core announces.
    void playerStartedDriving() override;
    void playerCompletedLap(int lapsCompleted) override;
    void playerFinished(int rank) override;

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onFrame(float dt) override;

    // The rewarded advertisements go through RewardedOffer.
    bool offerRewardedAd(std::function<void()> onClosed);
    static void resumeTimeAndAudio();
};

// The debug level field's text as a level index: a whole decimal number, 0 or more.
// Anything else (empty, text, a sign alone, overflow, a negative number) is none.
std::optional<int> parseLevelIndex(std::string_view text);

}  // namespace NewCarController
