#include "legacy/CarUpgradeClass.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "garage/GameData.h"
#include "garage/SavedNumbers.h"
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

namespace {

using Car = CarUpgradeClass::Car;

// What one upgrade moves: its level, the stat it raises from the content's
// default by one increment per level, and the line logged when it is full.
struct UpgradeStat {
    std::int32_t Car::*level;
    std::int32_t Car::*current;
    std::int32_t Car::*base;
    std::int32_t Car::*increment;
    const char* fullMessage;
};

// In `UpgradeType` order.
constexpr UpgradeStat kUpgradeStats[] = {
    {&Car::handlingLevel, &Car::current_handling, &Car::defaultHandlings, &Car::incrementVal, "Max_Handling"},
    {&Car::accelerationLevel, &Car::current_acceleration, &Car::defaultAccelerations, &Car::incrementValAccel,
     "Max_Acceleration"},
    {&Car::topSpeedLevel, &Car::current_topSpeed, &Car::defaultTopSpeeds, &Car::incrementVal, "Max_TopSpeed"},
};

// The record's numbers come from a file: the stat stops at the int's limits.
void computeStat(Car& car, const UpgradeStat& stat) {
    car.*stat.current = saturatingAdd(car.*stat.base, saturatingMultiply(car.*stat.increment, car.*stat.level));
}

}  // namespace

std::int32_t CarUpgradeClass::Car::maxThisLevel() const {
    return engine::at(maxUpgrades, static_cast<std::size_t>(currentCarlevel));
}

void CarUpgradeClass::Car::Upgrade(UpgradeType upgradeType) {
    const UpgradeStat& stat = kUpgradeStats[static_cast<int>(upgradeType)];
    if (this->*stat.level < maxThisLevel()) {
        ++(this->*stat.level);
        computeStat(*this, stat);
    } else {
        engine::log::debug(stat.fullMessage);
    }
}

bool CarUpgradeClass::Car::isCarUpgradedFully() const {
    return saturatingMultiply(3, maxThisLevel()) ==
           saturatingAdd(saturatingAdd(handlingLevel, accelerationLevel), topSpeedLevel);
}

void CarUpgradeClass::Car::computeCurrentStats() {
    for (const UpgradeStat& stat : kUpgradeStats) computeStat(*this, stat);
}

void CarUpgradeClass::Car::clampLevels() {
    const int levels = std::min<int>(kTopBodyLevel + 1, static_cast<int>(maxUpgrades.size()));
    currentCarlevel = std::clamp(currentCarlevel, 0, std::max(0, levels - 1));
    // A full level below 0 leaves nothing to buy.
    const std::int32_t m = maxUpgrades.empty() ? 0 : std::max(0, maxThisLevel());
    for (const UpgradeStat& stat : kUpgradeStats) this->*stat.level = std::clamp(this->*stat.level, 0, m);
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

void CarUpgradeClass::loadRecord() {
    std::optional<Cars> saved = store.hasKey(legacy_rules::kUpgradeRecordKey)
                                    ? store.loadAs<Cars>(legacy_rules::kUpgradeRecordKey)
                                    : std::nullopt;
    if (saved) {
        // A record from fewer cars keeps its progress and gains the scene's others.
        for (std::size_t i = saved->cars_.size(); i < cars.cars_.size(); ++i) saved->cars_.push_back(cars.cars_[i]);
        // Cars the scene does not have can never be chosen, and every upgrade would write them all again.
        if (saved->cars_.size() > cars.cars_.size()) saved->cars_.resize(cars.cars_.size());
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

namespace {

// A number in the record as an int32: one out of range (1e20, an edited file)
// stops at the nearest limit instead of converting out of range.
std::int32_t savedNumber(const nlohmann::json& value) {
    using Limits = std::numeric_limits<std::int32_t>;
    if (value.is_number_unsigned())
        return static_cast<std::int32_t>(std::min<std::uint64_t>(value.get<std::uint64_t>(), Limits::max()));
    if (value.is_number_integer())
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(value.get<std::int64_t>(), Limits::min(), Limits::max()));
    if (value.is_number_float() && std::isfinite(value.get<double>()))
        return static_cast<std::int32_t>(std::clamp<double>(value.get<double>(), Limits::min(), Limits::max()));
    return value.get<std::int32_t>();  // anything else is a wrong-shaped record
}

void readNumber(const nlohmann::json& j, const char* name, std::int32_t& into) { into = savedNumber(j.at(name)); }

}  // namespace

void from_json(const nlohmann::json& j, CarUpgradeClass::Car& car) {
    j.at("CarName").get_to(car.CarName);
    readNumber(j, "currentCarlevel", car.currentCarlevel);
    readNumber(j, "incrementVal", car.incrementVal);
    readNumber(j, "incrementValAccel", car.incrementValAccel);
    readNumber(j, "handlingLevel", car.handlingLevel);
    readNumber(j, "accelerationLevel", car.accelerationLevel);
    readNumber(j, "topSpeedLevel", car.topSpeedLevel);
    const nlohmann::json& maxUpgrades = j.at("maxUpgrades");
    if (!maxUpgrades.is_array()) maxUpgrades.get_to(car.maxUpgrades);  // refused as the wrong shape
    car.maxUpgrades.clear();
    for (const nlohmann::json& level : maxUpgrades) car.maxUpgrades.push_back(savedNumber(level));
    readNumber(j, "defaultHandlings", car.defaultHandlings);
    readNumber(j, "defaultAccelerations", car.defaultAccelerations);
    readNumber(j, "defaultTopSpeeds", car.defaultTopSpeeds);
    readNumber(j, "current_handling", car.current_handling);
    readNumber(j, "current_acceleration", car.current_acceleration);
    readNumber(j, "current_topSpeed", car.current_topSpeed);
}

// The double braces make this a JSON object with one key, not an array, and from_json looks the
// list up by that key.
void to_json(nlohmann::json& j, const CarUpgradeClass::Cars& cars) { j = {{"cars_", cars.cars_}}; }

void from_json(const nlohmann::json& j, CarUpgradeClass::Cars& cars) { j.at("cars_").get_to(cars.cars_); }
