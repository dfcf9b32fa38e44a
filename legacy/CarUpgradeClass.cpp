/*
 * Raises the chosen legacy car's stat levels on a key press or a call to upgradeCar, and puts the
 * results on the spawned car. Starting loads the record, settles which car is upgraded, then
 * applies its body and stats. From then on each upgrade changes the Car entry, hands the new stats
 * to the physics car, moves to the next body once all three levels are at their cap, and saves.
 * CarBodyLevel and SetCarStats both go through LevelManager::Agent, which is set when LevelManager
 * starts, so that start has to come first.
 */
#include "legacy/CarUpgradeClass.h"

#include <algorithm>

#include "garage/GameData.h"
#include "legacy/CarSkinManager.h"
#include "legacy/LevelManager.h"
#include "legacy/RenderCarScript.h"
#include "platform/carcontroller.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"

namespace {

// Every body is switched off before the chosen one goes on, so the car never shows two whatever
// was active before. Empty slots are tolerated in the loop, but the slot for the level itself must
// be filled.
void showOnlyLevel(RenderCarScript& car, int level) {
    for (auto& body : car.CarBodyType)
        if (body) body->setActive(false);
    engine::at(car.CarBodyType, static_cast<std::size_t>(level))->setActive(true);
}

}  // namespace

// ---- one car ----------------------------------------------------------------

std::int32_t CarUpgradeClass::Car::maxThisLevel() const {
    return engine::at(maxUpgrades, static_cast<std::size_t>(currentCarlevel));
}

// Each stat is computed afresh from its default and its new level, not added to the old value.
// With a default top speed of 120 and an increment of 5, going from level 1 to 2 gives 120 + 5 * 2
// = 130. A level already at this body's cap stays put and only a debug line is logged.
void CarUpgradeClass::Car::Upgrade(UpgradeType upgradeType) {
    const std::int32_t m = maxThisLevel();
    switch (upgradeType) {
        case UpgradeType::TopSpeed:
            if (topSpeedLevel < m) {
                ++topSpeedLevel;
                current_topSpeed = defaultTopSpeeds + incrementVal * topSpeedLevel;
            } else {
                engine::log::debug("Max_TopSpeed");
            }
            break;
        case UpgradeType::Acceleration:
            if (accelerationLevel < m) {
                ++accelerationLevel;
                current_acceleration = defaultAccelerations + incrementValAccel * accelerationLevel;
            } else {
                engine::log::debug("Max_Acceleration");
            }
            break;
        case UpgradeType::Handling:
            if (handlingLevel < m) {
                ++handlingLevel;
                current_handling = defaultHandlings + incrementVal * handlingLevel;
            } else {
                engine::log::debug("Max_Handling");
            }
            break;
    }
}

// The sum is enough because neither Upgrade nor clampLevels lets a level pass the cap, so one stat
// cannot make up for another. With a cap of 5, levels 5, 5 and 4 give 14 against 15 and the car is
// not done yet.
bool CarUpgradeClass::Car::isCarUpgradedFully() const {
    return 3 * maxThisLevel() == handlingLevel + accelerationLevel + topSpeedLevel;
}

void CarUpgradeClass::Car::computeCurrentStats() {
    current_handling = defaultHandlings + incrementVal * handlingLevel;
    current_acceleration = defaultAccelerations + incrementValAccel * accelerationLevel;
    current_topSpeed = defaultTopSpeeds + incrementVal * topSpeedLevel;
}

// The body level is clamped first because maxThisLevel uses it as an index. With maxUpgrades {3,
// 5}, a saved body level of 4 becomes 1, the cap is then 5, and a handling level of 9 drops to 5.
// An empty list puts the body and all three levels at 0.
void CarUpgradeClass::Car::clampLevels() {
    const int levels = std::min<int>(kTopBodyLevel + 1, static_cast<int>(maxUpgrades.size()));
    currentCarlevel = std::clamp(currentCarlevel, 0, std::max(0, levels - 1));
    const std::int32_t m = maxUpgrades.empty() ? 0 : maxThisLevel();
    for (std::int32_t* level : {&handlingLevel, &accelerationLevel, &topSpeedLevel}) *level = std::clamp(*level, 0, m);
}

// ---- the manager ----------------------------------------------------------------

void CarUpgradeClass::onCreate() { Agent = this; }

// The record is loaded before the index is checked, since it can change how many cars there are.
// The fallback changes only currentCar; the shared car id in GameData is left alone.
void CarUpgradeClass::onStart() {
    loadRecord();
    currentCar = GameData::GetCurrentCarIndex();
    if (currentCar < 0 || currentCar >= static_cast<int>(cars.cars_.size())) {
        // The car id is shared with the current flow's garage, which has more cars.
        engine::log::warning("CarUpgradeClass: no legacy car " + std::to_string(currentCar) + ", upgrading car 0");
        currentCar = 0;
    }
    CarBodyLevel();
    SetCarStats();
}

// A saved car replaces the scene's car whole, defaults and increments included, so editing those
// in the scene has no effect on cars already in the record. With two cars saved and three in the
// scene, only the third comes from the scene. The merged list is not written back here; the next
// upgradeCar does that. Without a record, the scene's cars become the first one.
void CarUpgradeClass::loadRecord() {
    std::optional<Cars> saved = store.hasKey(legacy_rules::kUpgradeRecordKey)
                                    ? store.loadAs<Cars>(legacy_rules::kUpgradeRecordKey)
                                    : std::nullopt;
    if (saved) {
        // A record from fewer cars keeps its progress and gains the scene's others.
        for (std::size_t i = saved->cars_.size(); i < cars.cars_.size(); ++i) saved->cars_.push_back(cars.cars_[i]);
        for (Car& car : saved->cars_) car.clampLevels();
        cars = std::move(*saved);
        return;
    }
    // Every car gets its stats, so a car chosen later never races on zeros.
    for (Car& car : cars.cars_) car.computeCurrentStats();
    save();
}

void CarUpgradeClass::save() { store.saveAs(legacy_rules::kUpgradeRecordKey, cars); }

// The reference points into cars, so it must not be kept across loadRecord, which replaces the
// list.
CarUpgradeClass::Car& CarUpgradeClass::current() {
    return engine::at(cars.cars_, static_cast<std::size_t>(currentCar));
}

void CarUpgradeClass::onFrame(float) {
    const engine::Input& keys = engine::input();
    if (keys.keyWentDown(engine::Key::H)) upgradeCar(UpgradeType::Handling);
    if (keys.keyWentDown(engine::Key::A)) upgradeCar(UpgradeType::Acceleration);
    if (keys.keyWentDown(engine::Key::S)) upgradeCar(UpgradeType::TopSpeed);
}

// With a cap of 3 on the first body, the ninth successful upgrade fills all three stats: the body
// level goes from 0 to 1 and the levels start again from 0 against the next cap. On the top body
// the levels stay full. The save comes last so that the record holds the new body level together
// with the reset levels.
void CarUpgradeClass::upgradeCar(UpgradeType upgradeType) {
    Car& car = current();
    car.Upgrade(upgradeType);
    SetCarStats();
    if (car.isCarUpgradedFully()) {
        if (car.currentCarlevel < kTopBodyLevel) {
            // The stats keep their values until each one's next upgrade.
            ++car.currentCarlevel;
            car.handlingLevel = car.accelerationLevel = car.topSpeedLevel = 0;
            CarBodyLevel();
        } else {
            engine::log::debug("MaxUpgraded");
        }
    }
    save();
}

void CarUpgradeClass::CarBodyLevel() {
    const int level = current().currentCarlevel;
    LevelManager& levels = LevelManager::Agent.get();
    if (levels.CurrentCar)
        showOnlyLevel(engine::require(levels.CurrentCar->getComponent<RenderCarScript>(), "RenderCarScript on a car"),
                      level);
    // The chosen display car shows the same body; which display car shows is the garage's choice.
    if (CarSkinManager* skins = CarSkinManager::Agent.ptr()) {
        // A negative id turns into a huge unsigned number here, so the single size test below
        // rejects it as well.
        const auto index = static_cast<std::size_t>(GameData::GetCurrentCarIndex());
        if (index < skins->CarScript.size()) showOnlyLevel(skins->CarScript[index].get(), level);
    }
}

void CarUpgradeClass::SetCarStats() {
    const Car& car = current();
    LevelManager& levels = LevelManager::Agent.get();
    auto& physics =
        engine::require(levels.CurrentCar ? levels.CurrentCar->getComponent<carcontrol::PhysicsCar>() : nullptr,
                        "PhysicsCar on the player's car");
    physics.maxSpeedKmh = static_cast<float>(car.current_topSpeed);
    physics.acceleration = static_cast<float>(car.current_acceleration);
    engine::log::debug("Test Stats");
}

// ---- the record on file ----------------------------------------------------------------

void to_json(nlohmann::json& j, const CarUpgradeClass::Car& car) {
    j = {{"CarName", car.CarName},
         {"currentCarlevel", car.currentCarlevel},
         {"incrementVal", car.incrementVal},
         {"incrementValAccel", car.incrementValAccel},
         {"handlingLevel", car.handlingLevel},
         {"accelerationLevel", car.accelerationLevel},
         {"topSpeedLevel", car.topSpeedLevel},
         {"maxUpgrades", car.maxUpgrades},
         {"defaultHandlings", car.defaultHandlings},
         {"defaultAccelerations", car.defaultAccelerations},
         {"defaultTopSpeeds", car.defaultTopSpeeds},
         {"current_handling", car.current_handling},
         {"current_acceleration", car.current_acceleration},
         {"current_topSpeed", car.current_topSpeed}};
}

// Reading uses at(), which throws when a key is absent, so a field added here cannot be read from
// records written before it existed. The key names must stay the same as those in to_json.
void from_json(const nlohmann::json& j, CarUpgradeClass::Car& car) {
    j.at("CarName").get_to(car.CarName);
    j.at("currentCarlevel").get_to(car.currentCarlevel);
    j.at("incrementVal").get_to(car.incrementVal);
    j.at("incrementValAccel").get_to(car.incrementValAccel);
    j.at("handlingLevel").get_to(car.handlingLevel);
    j.at("accelerationLevel").get_to(car.accelerationLevel);
    j.at("topSpeedLevel").get_to(car.topSpeedLevel);
    j.at("maxUpgrades").get_to(car.maxUpgrades);
    j.at("defaultHandlings").get_to(car.defaultHandlings);
    j.at("defaultAccelerations").get_to(car.defaultAccelerations);
    j.at("defaultTopSpeeds").get_to(car.defaultTopSpeeds);
    j.at("current_handling").get_to(car.current_handling);
    j.at("current_acceleration").get_to(car.current_acceleration);
    j.at("current_topSpeed").get_to(car.current_topSpeed);
}

// The double braces make this a JSON object with one key, not an array, and from_json looks the
// list up by that key.
void to_json(nlohmann::json& j, const CarUpgradeClass::Cars& cars) { j = {{"cars_", cars.cars_}}; }

void from_json(const nlohmann::json& j, CarUpgradeClass::Cars& cars) { j.at("cars_").get_to(cars.cars_); }
