#include "garage/UpgradeCarButton.h"

#include "garage/GameData.h"
#include "garage/UpgradeCarClass.h"
#include "garage/UpgradeLabels.h"

namespace {

constexpr int kBasePrice = 20;
constexpr int kRefreshPriceStep = 5;    // a refreshed button asks 5 per level
constexpr int kPurchasePriceStep = 15;  // the next purchase after one asks 15 per level

// A full level of 0 or less (a damaged store) reads as full rather than dividing by it.
float fillOf(int level, int fullLevel) {
    return fullLevel > 0 ? static_cast<float>(level) / static_cast<float>(fullLevel) : 1.0f;
}

UpgradeCarClass& screen() { return UpgradeCarClass::instance.get(); }

bool atTheLastCar() { return atLastCar(screen().carsOffered()); }

}  // namespace

void UpgradeCarButton::showPrice(int cost) {
    currentCost = cost;
    currentCostOfUpgrade->setText(cashIcon + std::to_string(cost));
}

void UpgradeCarButton::setUpgradeButtonData() {
    if (atTheLastCar()) {
        // Nothing left to unlock, so nothing left to sell.
        carUpgradeLevelIndicator->setFillAmount(1.0f);
        currentCostOfUpgrade->setText(kUpgradeMaxText);
        currentLevelIndicator->setText(kUpgradeMaxText);
        return;
    }
    const int fullLevel = GameData::GetMaxUpgradeLevels();
    const int level = savedUpgradeLevel(myButtonUpgradeType);
    carUpgradeLevelIndicator->setFillAmount(fillOf(level, fullLevel));
    showPrice(kRefreshPriceStep * level + kBasePrice);
    currentLevelIndicator->setText(refreshedLevelText(level));
}

void UpgradeCarButton::upgradeButtonClicked() {
    if (atTheLastCar()) return;
    UpgradeCarClass& upgrades = screen();
    // Checked first, also on a full upgrade.
    if (GameData::GetCurrentCash() < currentCost) {
        upgrades.scene.playNoCashPopup();
        return;
    }
    const int fullLevel = GameData::GetMaxUpgradeLevels();
    if (carUpgradeLevelIndicator->fillAmount() < 1.0f) {
        // The level is saved before the cash is taken: a game that stops between the two keeps what was paid for.
        const int level = savedUpgradeLevel(myButtonUpgradeType) + 1;
        saveUpgradeLevel(myButtonUpgradeType, level);
        upgrades.scene.updateCashTexts(-currentCost);
        carUpgradeLevelIndicator->setFillAmount(fillOf(level, fullLevel));
        engine::log::debug(std::to_string(level) + " upgrade level");
        showPrice(kPurchasePriceStep * level + kBasePrice);
        currentLevelIndicator->setText(boughtLevelText(level));
    }
    if (carUpgradeLevelIndicator->fillAmount() >= 1.0f && tierComplete()) upgrades.unlockNextCar();
}
