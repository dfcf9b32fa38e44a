#pragma once
// Per-car upgrade levels of the legacy garage, kept in a save file: handling,
// acceleration and top speed, and the body level they unlock.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "legacy/LegacyRules.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/savefile.h"

enum class UpgradeType { Handling = 0, Acceleration = 1, TopSpeed = 2 };

class CarUpgradeClass : public engine::Component {
public:
    struct Car {
        std::string CarName;
        std::int32_t currentCarlevel = 0;
        std::int32_t incrementVal = 0;
        std::int32_t incrementValAccel = 0;
        std::int32_t handlingLevel = 0;
        std::int32_t accelerationLevel = 0;
        std::int32_t topSpeedLevel = 0;
        std::vector<std::int32_t> maxUpgrades;  // per body level
        std::int32_t defaultHandlings = 0;
        std::int32_t defaultAccelerations = 0;
        std::int32_t defaultTopSpeeds = 0;  // km/h
        std::int32_t current_handling = 0;
        std::int32_t current_acceleration = 0;  // m/s^2 for the physics car
        std::int32_t current_topSpeed = 0;      // km/h

        void Upgrade(UpgradeType upgradeType);
        bool isCarUpgradedFully() const;
        void computeCurrentStats();
        // Levels inside what this car's lists allow (a saved record may be older or damaged).
        void clampLevels();

    private:
        std::int32_t maxThisLevel() const;
    };
    struct Cars {
        std::vector<Car> cars_;
    };

    static inline engine::Ref<CarUpgradeClass> Agent;
    static constexpr int kTopBodyLevel = 2;

    Cars cars;  // the scene's cars until the saved record replaces them
    int currentCar = 0;
    engine::SaveFile store;  // the default file, read and written alike

    int order() const override { return legacy_rules::order::CarUpgradeClass; }
    void onCreate() override;
    void onStart() override;
    void onFrame(float dt) override;

    void upgradeCar(UpgradeType upgradeType);
    void CarBodyLevel();
    void SetCarStats();

private:
    void loadRecord();
    void save();
    Car& current();
};

void to_json(nlohmann::json& j, const CarUpgradeClass::Car& car);
void from_json(const nlohmann::json& j, CarUpgradeClass::Car& car);
void to_json(nlohmann::json& j, const CarUpgradeClass::Cars& cars);
void from_json(const nlohmann::json& j, CarUpgradeClass::Cars& cars);
