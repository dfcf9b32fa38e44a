#include "garage/UpgradeCarButton.h"

#include <algorithm>
#include <optional>

#include "garage/GameData.h"
#include "garage/SavedNumbers.h"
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

// A level below 0 (a damaged save) costs what level 0 does, never less.
int priceOf(int level, int step) { return saturatingAdd(saturatingMultiply(step, std::max(level, 0)), kBasePrice); }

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
    showPrice(priceOf(level, kRefreshPriceStep));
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
    const bool buying = carUpgradeLevelIndicator->fillAmount() < 1.0f;
    const int level = buying ? saturatingAdd(savedUpgradeLevel(myButtonUpgradeType), 1) : 0;
    std::optional<int> unlockedCar;
    // The level, the cash and the car it may complete are saved together: a
    // game that stops halfway has either bought the upgrade or not.
    GameData::Batch([&] {
        if (buying) {
            GameData::Set(upgradeLevelKey(myButtonUpgradeType), level);
            upgrades.scene.updateCashTexts(-currentCost);
        }
        const bool full = !buying || fillOf(level, fullLevel) >= 1.0f;
        // Past the content the unlock would take a tier's cash for a car that cannot be built.
        if (full && tierComplete() && !atTheLastCar()) unlockedCar = saveNextCarUnlock();
    });
    if (buying) {
        carUpgradeLevelIndicator->setFillAmount(fillOf(level, fullLevel));
        engine::log::debug(std::to_string(level) + " upgrade level");
        showPrice(priceOf(level, kPurchasePriceStep));
        currentLevelIndicator->setText(boughtLevelText(level));
    }
    if (unlockedCar) upgrades.showUnlockedCar(*unlockedCar);
}
