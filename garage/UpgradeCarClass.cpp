#include "garage/UpgradeCarClass.h"

#include <algorithm>

#include "garage/UpgradeCarButton.h"
#include "garage/Upgrades.h"

void UpgradeCarClass::onCreate() {
    if (!instance) instance = this;
}

void UpgradeCarClass::onEnable() {
    if (!instance) instance = this;
    RefreshUpgradeButtons();
    if (CarRenderer) CarRenderer->setActive(true);
}

void UpgradeCarClass::onDisable() {
    if (CarRenderer) CarRenderer->setActive(false);
}

void UpgradeCarClass::onDestroy() {
    if (instance.ptr() == this) instance = nullptr;
}

void UpgradeCarClass::RefreshUpgradeButtons() {
    for (const auto& button : upgradeCarButtons) button->setUpgradeButtonData();
}

const std::string& UpgradeCarClass::getNewSprite(int index) const {
    return engine::at(carIconSprites, static_cast<std::size_t>(index));
}

int UpgradeCarClass::carsOffered() const { return std::min(carsInContent, static_cast<int>(carIconSprites.size())); }

void UpgradeCarClass::showUnlockedCar(int car) {
    RefreshUpgradeButtons();
    if (scene.showNewCarUnlocked) scene.showNewCarUnlocked(getNewSprite(car));
    if (scene.dressPlayerCars) scene.dressPlayerCars(car, car, car);
}
