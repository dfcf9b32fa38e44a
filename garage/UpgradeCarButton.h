#pragma once
// One upgrade on the upgrade screen: its level bar, level text and price, and
// the purchase when tapped.
#include <string>

#include "garage/Upgrades.h"
#include "platform/engine.h"
#include "platform/engine/ui.h"

class UpgradeCarButton : public engine::Component {
public:
    CarUpgradeButtonType myButtonUpgradeType = CarUpgradeButtonType::Handling;
    // Its fill is also what the purchase reads: full at 1.
    engine::Ref<engine::Image> carUpgradeLevelIndicator;
    engine::Ref<engine::TextLabel> currentCostOfUpgrade;
    engine::Ref<engine::TextLabel> currentLevelIndicator;
    std::string cashIcon;  // put before every price
    int currentCost = 0;

    // Level, bar and price from the saved data.
    void setUpgradeButtonData();
    // One purchase attempt.
    void upgradeButtonClicked();

private:
    void showPrice(int cost);
};
