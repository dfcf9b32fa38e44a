/*
 * Switches the legacy panels and decides along with them who may drive. The main menu spawns fresh
 * cars and already lets the player drive; onFrame watches the speed and, once the player is fast
 * enough, opens the gameplay panel and releases the AI car. Starting relies on
 * LevelManager::Agent, which LevelManager sets in its own, earlier start.
 */
#include "legacy/GameUIManager.h"

#include <cstdint>
#include <string>

#include "garage/GameData.h"
#include "legacy/CarSkinManager.h"
#include "legacy/GameManager.h"
#include "legacy/LevelManager.h"
#include "platform/carcontroller.h"
#include "platform/engine/log.h"

namespace {

// Expects the "on" image at index 0 and the "off" image at index 1, and shows one of the two.
// After the first press of Sound the flag is false, so image 1 is showing.
void showExactly(const std::vector<engine::Ref<engine::Object>>& images, bool firstOn) {
    if (auto* on = engine::at(images, 0).ptr()) on->setActive(firstOn);
    if (auto* off = engine::at(images, 1).ptr()) off->setActive(!firstOn);
}

}  // namespace

void GameUIManager::onCreate() { Agent = this; }

void GameUIManager::onStart() {
    OnMainMenu();
    CurrentLevel();
    LevelManager& levels = LevelManager::Agent.get();
    // Read after OnMainMenu, because that call replaces the cars.
    CurrentCar = levels.CurrentCar;
    AICar = levels.AICar;
}

void GameUIManager::onFrame(float) {
    if (!waitingForRaceStart_ || Levelfinished) return;
    auto* car = CurrentCar ? CurrentCar->getComponent<carcontrol::PhysicsCar>() : nullptr;
    // Reaching exactly 80 km/h is not enough; the speed has to be above it.
    if (!car || car->speedKmh() <= legacy_rules::kRaceStartKmh) return;
    waitingForRaceStart_ = false;
    OnGameplayUI();
    if (AICar)
        if (auto* control = AICar->getComponent<carcontrol::DriveControl>()) control->giveControl();
}

void GameUIManager::givePlayerControl(bool control) {
    auto* drive = CurrentCar ? CurrentCar->getComponent<carcontrol::DriveControl>() : nullptr;
    if (!drive) return;
    if (control)
        drive->giveControl();
    else
        drive->takeControl();
}

// Only switches a panel on. Callers that want it alone call ResetPanel first, while the store and
// garage skip that and open over whatever is showing.
void GameUIManager::show(legacy_rules::Panel panel) {
    engine::at(UIPanels, static_cast<std::size_t>(panel))->setActive(true);
}

void GameUIManager::ResetPanel() {
    for (auto& panel : UIPanels)
        if (panel) panel->setActive(false);
}

// SpawnCars comes before the steps that act on the cars: control is given to the new player car,
// and loadCarControllers rebuilds the ranking from the new pair. Setting waitingForRaceStart_ arms
// the check in onFrame again.
void GameUIManager::OnMainMenu() {
    ResetPanel();
    show(legacy_rules::MainMenu);
    CurrencyPanel->setActive(true);
    LevelManager::Agent->SpawnCars();
    if (CarSkinManager* skins = CarSkinManager::Agent.ptr()) skins->SelectMaterial(GameData::GetCurrentMaterialIndex());
    givePlayerControl(true);
    waitingForRaceStart_ = true;
    GameManager::instance->loadCarControllers();
}

void GameUIManager::OnGameplayUI() {
    ResetPanel();
    show(legacy_rules::Gameplay);
    CurrencyPanel->setActive(false);
    givePlayerControl(true);
}

void GameUIManager::OnLevelFinish() {
    givePlayerControl(false);
    ResetPanel();
    show(legacy_rules::LevelFinish);
    CurrencyPanel->setActive(true);
    engine::log::debug("Testing Level Finish");
    // Keeps onFrame from opening the gameplay panel after the finish.
    Levelfinished = true;
}

void GameUIManager::OnSettings() {
    ResetPanel();
    show(legacy_rules::Settings);
    CurrencyPanel->setActive(true);
    givePlayerControl(false);
}

void GameUIManager::OnStorePanel() {
    show(legacy_rules::Store);
    CurrencyPanel->setActive(true);
    givePlayerControl(false);
}

void GameUIManager::OnGaragePanel() {
    show(legacy_rules::Garage);
    CurrencyPanel->setActive(true);
    givePlayerControl(false);
}

void GameUIManager::CurrentLevel() {
    // Widened to 64 bits before adding 1, since NextLevel lets the index reach the largest int.
    // The number is not wrapped as the level resource is: with three levels, index 3 reads "LEVEL
    // 4" while "Levels/Level 1" is loaded.
    const std::string text = "LEVEL " + std::to_string(std::int64_t{GameData::GetCurrentLevelIndex()} + 1);
    for (auto& label : LevelText)
        if (label) label->setText(text);
}

void GameUIManager::SetQualityLevel(int level) {
    for (auto& highlight : GraphicsHighlightImg)
        if (highlight) highlight->setActive(false);
    engine::at(GraphicsHighlightImg, static_cast<std::size_t>(level))->setActive(true);
}

// The argument is not used: each press flips the state.
void GameUIManager::Sound(bool) {
    isSoundOn = !isSoundOn;
    showExactly(SoundOnImg, isSoundOn);
}

void GameUIManager::Haptics(bool) {
    isHapticsOn = !isHapticsOn;
    showExactly(HapticsOnImg, isHapticsOn);
}
