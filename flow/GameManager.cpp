#include "flow/GameManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "flow/UIManager.h"
#include "garage/GameData.h"
#include "platform/engine/audio.h"
#include "race/CarSplineMover.h"
#include "race/NewCarUserControl.h"

namespace NewCarController {

namespace {
constexpr float kBlackScreenSeconds = 0.5f;

void setShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (auto* target = object.ptr()) target->setActive(shown);
}

void writeText(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (auto* target = label.ptr()) target->setText(text);
}

UIManager* hud() { return UIManager::instance.ptr(); }
}  // namespace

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
    world().time().timeScale = 1.0f;
    auto& audio = engine::audio();
    audio.setPaused(false);
    audio.setMasterVolume(GameData::GetBool("soundState") ? 1.0f : 0.0f);
}

void GameManager::onStart() {
    if (auto* ui = hud()) ui->ResumeGame();
    loadAllCars();

    const int nitro = GameData::GetCurrentNitroBoosts();
    const int shields = GameData::GetCurrentShields();
    if (auto* ui = hud()) {
        writeText(ui->currentNitroBoosts, std::to_string(nitro));
        writeText(ui->currentShieldPacks, std::to_string(shields));
    }
    CheckToActivateAdIcon(nitro, true);
    CheckToActivateAdIcon(shields, false);

    // Every fifth level index is a two-lap boss level; the first level never is.
    const int level = GameData::GetCurrentLevelIndex();
    if (level % 5 == 0 && level != 0) {
        isBossLevel = true;
        myPlayerCarControl->isBossLevel = true;
    }
}

void GameManager::loadAllCars() {
    carSplineMovers.clear();
    for (CarSplineMover* mover : world().findAll<CarSplineMover>()) carSplineMovers.emplace_back(mover);
    playerSplineMover.reset();
    myPlayerCarControl.reset();
    for (const auto& mover : carSplineMovers)
        if (mover->isPlayer) {
            playerSplineMover = mover;
            break;
        }
    if (auto* player = playerSplineMover.ptr())
        myPlayerCarControl = player->object().getComponent<NewCarUserControl>();
}

void GameManager::onFrame(float) {
    if (gameEnded) return;
    CarSplineMover& player = playerSplineMover.get();
    UIManager* ui = hud();

    float progress = player.percentageOfTrackDone;
    if (isBossLevel) progress = myPlayerCarControl->lapsCompleted * 0.5f + player.percentageOfTrackDone * 0.5f;
    if (ui && ui->levelFillIndicator) ui->levelFillIndicator->setFillAmount(progress);

    const int rank = calculateRank();
    if (ui) {
        writeText(ui->rankText, std::to_string(rank));
        writeText(ui->speedIndicator, std::to_string(static_cast<int>(std::floor(player.currentSpeed))));
    }

    // The screen smears with speed; nothing clamps it.
    if (chromaticAbbrevation) chromaticAbbrevation->intensity = player.currentSpeed / 67.0f * 0.65f;
}

int GameManager::calculateRank() {
    // A missing car (destroyed under us) sorts last rather than stopping the ranking.
    auto progressOf = [](const engine::Ref<CarSplineMover>& car) {
        const CarSplineMover* mover = car.ptr();
        return mover ? mover->percentageOfTrackDone * 100.0f : -1.0f;
    };
    std::sort(carSplineMovers.begin(), carSplineMovers.end(),
              [&](const auto& x, const auto& y) { return progressOf(y) < progressOf(x); });
    int playerRank = 1;
    bool playerSeen = false;
    for (std::size_t i = 0; i < carSplineMovers.size(); ++i) {
        CarSplineMover* mover = carSplineMovers[i].ptr();
        if (!mover) continue;
        mover->myRank = static_cast<int>(i) + 1;
        if (mover->isPlayer && !playerSeen) {
            playerRank = mover->myRank;
            playerSeen = true;
        }
    }
    return playerRank;
}

void GameManager::CheckToActivateAdIcon(int currentBoosts, bool isNitro) {
    setShown(isNitro ? adIconForNitro : adIconForShield, currentBoosts <= 0);
}

void GameManager::DisableBlackScreen() { setShown(BlackScreen, false); }

}  // namespace NewCarController
