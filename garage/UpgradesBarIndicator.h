#pragma once
// One upgrade's level shown as a bar, outside the upgrade screen (the garage).
#include "garage/Upgrades.h"
#include "platform/engine.h"
#include "platform/engine/ui.h"

class UpgradesBarIndicator : public engine::Component {
public:
    CarUpgradeButtonType targetUpgradeType = CarUpgradeButtonType::Handling;
    engine::Ref<engine::Image> barFillIndicator;
    engine::Ref<engine::TextLabel> currentUpgradeIndicator;
    int carsOffered = 0;  // at the last car the bar reads full, as the upgrade buttons do

    void upgradeFillIndicator();
};
