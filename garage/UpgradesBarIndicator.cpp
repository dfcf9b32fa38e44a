#include "garage/UpgradesBarIndicator.h"

#include "garage/GameData.h"
#include "garage/UpgradeLabels.h"

void UpgradesBarIndicator::upgradeFillIndicator() {
    if (atLastCar(carsOffered)) {
        barFillIndicator->setFillAmount(1.0f);
        currentUpgradeIndicator->setText(kUpgradeMaxText);
        return;
    }
    const int fullLevel = GameData::GetMaxUpgradeLevels();
    const int level = savedUpgradeLevel(targetUpgradeType);
    barFillIndicator->setFillAmount(fullLevel > 0 ? static_cast<float>(level) / static_cast<float>(fullLevel) : 1.0f);
    currentUpgradeIndicator->setText(refreshedLevelText(level));
}
