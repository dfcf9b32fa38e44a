#pragma once
// The part of the car a garage choice changes.
#include <string_view>

#include "garage/GameData.h"

enum class CarUpgradeType { CarBody = 0, Paint = 1, Wheel = 2, GroundLight = 3 };

constexpr std::string_view carUpgradeTypeName(CarUpgradeType type) {
    switch (type) {
        case CarUpgradeType::CarBody:
            return "CarBody";
        case CarUpgradeType::Paint:
            return "Paint";
        case CarUpgradeType::Wheel:
            return "Wheel";
        case CarUpgradeType::GroundLight:
            return "GroundLight";
    }
    // Reached only by a value cast from outside the four enumerators.
    return "?";
}

// The saved choice a part type is worn by; ground light has none.
inline const GameData::Key* wornPartKey(CarUpgradeType type) {
    static constexpr const GameData::Key* kByType[] = {&GameData::kCurrentCarIndex, &GameData::kCurrentMaterialIndex,
                                                       &GameData::kCurrentWheelIndex, nullptr};
    return kByType[static_cast<int>(type)];
}
