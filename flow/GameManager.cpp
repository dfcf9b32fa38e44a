#include "flow/GameManager.h"

#include <charconv>
#include <cmath>
#include <string>

#include "flow/RaceRanking.h"
#include "flow/RewardLedger.h"
#include "flow/RewardedOffer.h"
#include "flow/UIManager.h"
#include "flow/WidgetWrites.h"
#include "garage/GameData.h"
#include "garage/SoundBank.h"
#include "platform/engine/audio.h"
#include "platform/splines.h"
#include "presentation/CameraSplineMover.h"
#include "presentation/PlayerEngineSound.h"
#include "race/CarSplineMover.h"
#include "race/NewCarUserControl.h"
#include "race/RaceRules.h"

namespace NewCarController {

namespace {
constexpr float kBlackScreenSeconds = 0.5f;
// The screen smears with speed: this intensity at this speed, unclamped above it.
constexpr float kAberrationAtReferenceSpeed = 0.65f;
constexpr float kAberrationReferenceSpeed = 67.0f;

UIManager* hud() { return UIManager::instance.ptr(); }

}  // namespace

std::optional<int> parseLevelIndex(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12a" yields 12 with stop short of
    // end, and is refused. "-5" parses whole and is refused by its sign, while a number too large
    // for int sets error.
    if (text.empty() || error != std::errc() || stop != end || value < 0) return std::nullopt;
    return value;
}

void GameManager::onCreate() {
    setShown(BlackScreen, true);
    after(kBlackScreenSeconds, [this] { DisableBlackScreen(); });
    world().application().targetFrameRate = 60;
    instance = this;
    if (!ppProfile) ppProfile = engine::render().postProcessProfile;
    if (ppProfile)
        chromaticAbbrevation = std::shared_ptr<engine::ChromaticAberration>(ppProfile, &ppProfile->chromaticAberration);
}

void GameManager::onEnable() {
    // Undoes a pause that may have left the time scale at 0 and the audio paused. Sound switched
    // off in the settings becomes volume 0, not a pause, so resuming the audio later does not
    // bring it back.
    world().time().timeScale = 1.0f;
    auto& audio = engine::audio();
    audio.setPaused(false);
    audio.setMasterVolume(GameData::GetBool("soundState") ? 1.0f : 0.0f);
}

void GameManager::onStart() {
    if (auto* ui = hud()) ui->ResumeGame();
    loadAllCars();

    consumables.showStocks();

    if (race_rules::isBossLevel(GameData::GetCurrentLevelIndex())) {
        isBossLevel = true;
        myPlayerCarControl->isBossLevel = true;
        // A boss race runs past the lane's end into its second lap.
        setCarTypesToLoop();
        if (auto* ui = hud()) ui->showBossLevel();
    }
}

void GameManager::loadAllCars() {
    // Rebuilds the list from scratch, so calling this again adds no duplicates. The first car
    // marked isPlayer becomes the player's; with none, both player references stay empty.
    carSplineMovers.clear();
    for (CarSplineMover* mover : world().findAll<CarSplineMover>()) carSplineMovers.emplace_back(mover);
    playerSplineMover.reset();
    myPlayerCarControl.reset();
    for (const auto& mover : carSplineMovers)
        if (mover->isPlayer) {
            playerSplineMover = mover;
            break;
        }
    if (auto* player = playerSplineMover.ptr()) myPlayerCarControl = player->object().getComponent<NewCarUserControl>();
}

void GameManager::onFrame(float) {
    // After the finish the ranks and HUD keep their last values.
    if (gameEnded) return;
    CarSplineMover& player = playerSplineMover.get();
    UIManager* ui = hud();

    float progress = player.percentageOfTrackDone;
    // Each of the two boss laps fills half the bar: one completed lap and 0.4 of the next give 0.5
    // + 0.2 = 0.7.
    if (isBossLevel) progress = myPlayerCarControl->lapsCompleted * 0.5f + player.percentageOfTrackDone * 0.5f;
    if (ui && ui->levelFillIndicator) ui->levelFillIndicator->setFillAmount(progress);

    // Ranked even without a HUD, because the call also writes every car's myRank.
    const int rank = calculateRank();
    if (ui) {
        writeText(ui->rankText, std::to_string(rank));
        writeText(ui->speedIndicator, std::to_string(static_cast<int>(std::floor(player.currentSpeed))));
    }

    // Scales linearly: a speed of 33.5 gives 0.325 and a speed of 134 gives 1.3.
    if (chromaticAbbrevation)
        chromaticAbbrevation->intensity = player.currentSpeed / kAberrationReferenceSpeed * kAberrationAtReferenceSpeed;
}

int GameManager::calculateRank() { return RaceRanking::rank(carSplineMovers, isBossLevel); }

void GameManager::CheckToActivateAdIcon(int currentBoosts, Consumable kind) {
    consumables.showAdBadge(currentBoosts, kind);
}

void GameManager::DisableBlackScreen() { setShown(BlackScreen, false); }

// --- consumables ---------------------------------------------------------------

void GameManager::activateBoost() { consumables.spendOrOffer(Consumable::Nitro); }

void GameManager::activateShield() { consumables.spendOrOffer(Consumable::Shield); }

void GameManager::WatchAdForNitroCallBack() { consumables.grantFromAd(Consumable::Nitro); }

void GameManager::WatchAdForShieldCallBack() { consumables.grantFromAd(Consumable::Shield); }

void GameManager::activateShieldWithoutButton() { myPlayerCarControl->activateShield(false); }

void GameManager::applyBreak() { playerSplineMover->input_cancelAccelerate(); }

// --- pausing, advertisements and leaving the race ------------------------------

void GameManager::resumeTimeAndAudio() { RewardedOffer::resumeTimeAndAudio(); }

void GameManager::PauseGame(bool isPaused) {
    // The time scale and the audio change together; resumeTimeAndAudio() is the matching way out
    // for advertisements and scene reloads.
    engine::time().timeScale = isPaused ? 0.0f : 1.0f;
    engine::audio().setPaused(isPaused);
}

bool GameManager::offerRewardedAd(std::function<void()> onClosed) {
    return RewardedOffer::offer(world(), std::move(onClosed));
}

void GameManager::reloadScene() { ReloadScene_CB(); }

void GameManager::ReloadScene_CB() {
    resumeTimeAndAudio();
    if (auto* ui = hud()) setShown(ui->PauseHomeButton, false);
    world().loadScene(kRaceScene);
}

void GameManager::OnDoubleRewards() {
    offerRewardedAd([this] { OnDoubleRewardsClaim(); });
}

void GameManager::OnDoubleRewardsClaim() {
    if (auto* ui = hud()) ui->OnDoubleRewards();
    ReloadScene_CB();
}

void GameManager::setToBossLevel() {
    // Sets only the flags; the followers' wrap mode is changed by setCarTypesToLoop().
    isBossLevel = true;
    myPlayerCarControl->isBossLevel = true;
}

void GameManager::setCarTypesToLoop() {
    isBossLevel = true;
    // Cars that are gone, or that have no follower, are skipped.
    for (const auto& car : carSplineMovers)
        if (CarSplineMover* mover = car.ptr())
            if (TrackFollower* follower = mover->splineFollower.ptr()) follower->wrapMode = TrackWrapMode::Loop;
}

void GameManager::DummyLoadlevel() {
    // Level 0 is loaded when the field is missing, empty or invalid: "12" loads level 12, "12a"
    // logs a warning and loads level 0.
    int level = 0;
    const std::string text = levelInputField ? levelInputField->text() : std::string();
    if (!text.empty()) {
        if (const std::optional<int> parsed = parseLevelIndex(text)) {
            level = *parsed;
            engine::log::debug("Integer value: " + std::to_string(level));
        } else {
            engine::log::warning("Input text is not a valid integer.");
        }
    }
    GameData::SetCurrentLevelIndex(level);
    world().loadScene(kRaceScene);
}

// --- what the race core announces ----------------------------------------------

void GameManager::playerStartedDriving() {
    gameStarted = true;
    if (UIManager* ui = hud()) {
        setShown(ui->gameMenuPage, false);
        setShown(ui->gamePlayPage, true);
    }
    for (Consumable kind : consumablesInPlay()) CheckToActivateAdIcon(GameData::Get(consumableKind(kind).stock), kind);
}

void GameManager::playerCompletedLap(int lapsCompleted) {
    if (UIManager* ui = hud()) ui->setLapsElapsed(lapsCompleted);
}

void GameManager::playerFinished(int rank) {
    if (auto* engineSound = world().findFirst<PlayerEngineSound>())
        engineSound->setEnabled(false);
    else
        engine::log::warning("no PlayerEngineSound in the scene to quieten at the finish");
    gameEnded = true;

    CameraSplineMover& camera = engine::require(world().findFirst<CameraSplineMover>(), "chase camera in the scene");
    camera.isFollowing = false;
    camera.stopSpeedParticles();

    // The finish panel saves the reward and the next level together; without
    // one the race still counts.
    if (auto* ui = hud())
        ui->ActicvateFinishPanel(rank);
    else
        RewardLedger::settleFinish(rank);

    SoundBank& bank = sounds();
    bank.playOneShot(race_rules::isWinningRank(rank) ? bank.winSFX : bank.looseSFX, 1.0f);
}

}  // namespace NewCarController
