#include "garage/Upgrades.h"

#include "garage/GameData.h"
#include "platform/engine/store.h"

namespace {
constexpr int kTierStep = 4;  // each car's tier asks four more levels of every upgrade
}

int savedUpgradeLevel(CarUpgradeButtonType type) {
    switch (type) {
        case CarUpgradeButtonType::Handling:
            return GameData::GetHandlingStatus();
        case CarUpgradeButtonType::Power:
            return GameData::GetPowerStatus();
        case CarUpgradeButtonType::MaxSpeed:
            return GameData::GetMaxSpeedStatus();
    }
    return 0;
}

void saveUpgradeLevel(CarUpgradeButtonType type, int level) {
    switch (type) {
        case CarUpgradeButtonType::Handling:
            GameData::SetHandlingStatus(level);
            break;
        case CarUpgradeButtonType::Power:
            GameData::SetPowerStatus(level);
            break;
        case CarUpgradeButtonType::MaxSpeed:
            GameData::SetMaxSpeedStatus(level);
            break;
    }
}

bool tierComplete() {
    return GameData::GetHandlingStatus() + GameData::GetMaxSpeedStatus() + GameData::GetPowerStatus() >=
           3 * GameData::GetMaxUpgradeLevels();
}

bool atLastCar(int carsInContent) { return GameData::GetCarBodyUnlocks() >= carsInContent; }

int saveNextCarUnlock() {
    const int car = GameData::GetCarBodyUnlocks();
    const int wheels = GameData::GetWheelBodyUnlocks();
    const int paints = GameData::GetSkinUnlocks();
    const int fullLevel = GameData::GetMaxUpgradeLevels();
    engine::store().batch([&] {
        GameData::SetCarBodyUnlocks(car + 1);
        GameData::SetWheelBodyUnlocks(wheels + 1);
        GameData::SetSkinUnlocks(paints + 1);
        GameData::SetHandlingStatus(0);
        GameData::SetMaxSpeedStatus(0);
        GameData::SetPowerStatus(0);
        GameData::SetMaxUpgradeLevels(fullLevel + kTierStep);
        GameData::SetCurrentCarIndex(car);
        GameData::SetCurrentMaterialIndex(car);
        GameData::SetCurrentWheelIndex(car);
    });
    return car;
}
