#include "garage/Upgrades.h"

#include <limits>

#include "garage/GameData.h"
#include "garage/SavedNumbers.h"

namespace {

constexpr int kTierStep = 4;  // each car's tier asks four more levels of every upgrade

// The count is also the id of the next car: one below 1 (a damaged save) reads as the default.
int unlockedCars() { return GameData::CheckedValue(GameData::kCarBodyUnlocks, 1, std::numeric_limits<int>::max()); }

}  // namespace

const GameData::Key& upgradeLevelKey(CarUpgradeButtonType type) {
    static constexpr const GameData::Key* kByType[] = {&GameData::kHandlingStatus, &GameData::kPowerStatus,
                                                       &GameData::kMaxSpeedStatus};
    return *kByType[static_cast<int>(type)];
}

int savedUpgradeLevel(CarUpgradeButtonType type) { return GameData::Get(upgradeLevelKey(type)); }

bool tierComplete() {
    const int bought = saturatingAdd(saturatingAdd(GameData::GetHandlingStatus(), GameData::GetMaxSpeedStatus()),
                                     GameData::GetPowerStatus());
    return bought >= saturatingMultiply(3, GameData::GetMaxUpgradeLevels());
}

bool atLastCar(int carsInContent) { return unlockedCars() >= carsInContent; }

int saveNextCarUnlock() {
    const int car = unlockedCars();
    const int wheels = GameData::GetWheelBodyUnlocks();
    const int paints = GameData::GetSkinUnlocks();
    const int fullLevel = GameData::GetMaxUpgradeLevels();
    GameData::Batch([&] {
        GameData::SetCarBodyUnlocks(saturatingAdd(car, 1));
        GameData::SetWheelBodyUnlocks(saturatingAdd(wheels, 1));
        GameData::SetSkinUnlocks(saturatingAdd(paints, 1));
        GameData::SetHandlingStatus(0);
        GameData::SetMaxSpeedStatus(0);
        GameData::SetPowerStatus(0);
        GameData::SetMaxUpgradeLevels(saturatingAdd(fullLevel, kTierStep));
        GameData::SetCurrentCarIndex(car);
        GameData::SetCurrentMaterialIndex(car);
        GameData::SetCurrentWheelIndex(car);
    });
    return car;
}
