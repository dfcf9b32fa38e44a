// The legacy upgrade record: stats written into the player's physics car,
// body levels, and the record kept in its save file across respawns and restarts.
#include <fstream>

#include "legacy/RenderCarScript.h"
#include "tests/legacy/legacy_fixture.h"

namespace legacy_test {
namespace {

CarUpgradeClass& upgrades() { return CarUpgradeClass::Agent.get(); }
// Returns a reference into the live record, so writes through it change the record itself; at()
// throws if currentCar is no valid index.
CarUpgradeClass::Car& currentCar() { return upgrades().cars.cars_.at(static_cast<std::size_t>(upgrades().currentCar)); }
// Gives the index of the first active body in CarBodyType, which the tests compare with the body
// level, or -1 when none is active.
int shownBody(engine::Object& car) {
    const auto& bodies = car.getComponent<RenderCarScript>()->CarBodyType;
    for (std::size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i]->activeSelf()) return static_cast<int>(i);
    return -1;
}

TEST_F(LegacyRace, AFreshRecordGivesEveryCarItsStatsAndThePlayerCarItsOwn) {
    load();
    for (const CarUpgradeClass::Car& car : upgrades().cars.cars_) {
        EXPECT_EQ(car.current_topSpeed, car.defaultTopSpeeds);
        EXPECT_EQ(car.current_acceleration, car.defaultAccelerations);
    }
    EXPECT_EQ(physics(player()).maxSpeedKmh, static_cast<float>(currentCar().defaultTopSpeeds));
    EXPECT_EQ(physics(player()).acceleration, static_cast<float>(currentCar().defaultAccelerations));
    // No upgrade has been made yet, so the record must be in the save file after loading alone.
    EXPECT_TRUE(engine::SaveFile().hasKey("CarUpgrades"));
}

TEST_F(LegacyRace, TheKeysUpgradeTheCurrentCarAndItsPhysicsCar) {
    load();
    // This has to be a copy: a reference from currentCar() would follow the upgrades made below.
    const CarUpgradeClass::Car before = currentCar();
    // Each key is held for one frame and released before the next goes down, so one press must
    // give exactly one level.
    engine::input().keyDown(engine::Key::S);
    frame();
    engine::input().keyUp(engine::Key::S);
    engine::input().keyDown(engine::Key::A);
    frame();
    engine::input().keyUp(engine::Key::A);
    frame();
    EXPECT_EQ(currentCar().topSpeedLevel, 1);
    EXPECT_EQ(currentCar().accelerationLevel, 1);
    EXPECT_EQ(physics(player()).maxSpeedKmh, static_cast<float>(before.defaultTopSpeeds + before.incrementVal));
    EXPECT_EQ(physics(player()).acceleration,
              static_cast<float>(before.defaultAccelerations + before.incrementValAccel));
    // The AI car keeps its template's stats.
    EXPECT_NE(physics(ai()).maxSpeedKmh, physics(player()).maxSpeedKmh);
}

TEST_F(LegacyRace, UpgradesAndTheBodyLevelSurviveARespawnOfTheCarsAndARestart) {
    load();
    const int full = currentCar().maxUpgrades.at(0);
    // One round raises each stat by one level, so the three reach the limit together and only the
    // last call completes the set. With a limit of 3 that is nine calls, and the ninth, for top
    // speed, brings body level 1.
    for (int i = 0; i < full; ++i)
        for (UpgradeType type : {UpgradeType::Handling, UpgradeType::Acceleration, UpgradeType::TopSpeed})
            upgrades().upgradeCar(type);
    // All three at the top of body level 0: body level 1, levels back to 0, stats kept until upgraded again.
    EXPECT_EQ(currentCar().currentCarlevel, 1);
    EXPECT_EQ(currentCar().topSpeedLevel, 0);
    const int topSpeed = currentCar().current_topSpeed;
    // With a default of 110, a step of 6 and a limit of 3 this is 128: the levels are back at 0
    // but the speed is not.
    EXPECT_EQ(topSpeed, currentCar().defaultTopSpeeds + currentCar().incrementVal * full);
    EXPECT_EQ(shownBody(player()), 1);

    ui().OnMainMenu();  // the cars are spawned afresh
    frame();
    EXPECT_EQ(physics(player()).maxSpeedKmh, static_cast<float>(topSpeed));
    EXPECT_EQ(shownBody(player()), 1);

    restart();
    EXPECT_EQ(currentCar().currentCarlevel, 1);
    EXPECT_EQ(physics(player()).maxSpeedKmh, static_cast<float>(topSpeed));
    EXPECT_EQ(shownBody(player()), 1);
    // The next top-speed upgrade counts from the new, lower level.
    upgrades().upgradeCar(UpgradeType::TopSpeed);
    // Level 0 goes to 1, so in the same example the speed falls from 128 to 116.
    EXPECT_EQ(currentCar().current_topSpeed, currentCar().defaultTopSpeeds + currentCar().incrementVal);
}

TEST_F(LegacyRace, AtTheTopBodyLevelAMaxedStatOnlyLogsAndStillSaves) {
    load();
    CarUpgradeClass::Car& car = currentCar();
    car.currentCarlevel = 2;
    car.topSpeedLevel = car.maxUpgrades.at(2);
    upgrades().upgradeCar(UpgradeType::TopSpeed);
    EXPECT_EQ(car.topSpeedLevel, car.maxUpgrades.at(2));
    // Body level 2 was set only in memory above, so finding it in the file shows that the upgrade
    // call saved the record although no level rose.
    const auto saved = engine::SaveFile().loadAs<CarUpgradeClass::Cars>("CarUpgrades");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->cars_.at(static_cast<std::size_t>(upgrades().currentCar)).currentCarlevel, 2);
}

TEST_F(LegacyRace, ASavedRecordOutOfRangeOrShortIsBroughtIntoRange) {
    {
        nlohmann::json record = {{"cars_",
                                  {{{"CarName", "Old"},
                                    {"currentCarlevel", 7},
                                    {"incrementVal", 6},
                                    {"incrementValAccel", 1},
                                    {"handlingLevel", 99},
                                    {"accelerationLevel", -3},
                                    {"topSpeedLevel", 2},
                                    {"maxUpgrades", {3, 4, 5}},
                                    {"defaultHandlings", 10},
                                    {"defaultAccelerations", 5},
                                    {"defaultTopSpeeds", 110},
                                    {"current_handling", 10},
                                    {"current_acceleration", 5},
                                    {"current_topSpeed", 130}}}}};
        ASSERT_TRUE(engine::SaveFile().save("CarUpgrades", record));
    }
    load();
    const auto& cars = upgrades().cars.cars_;
    ASSERT_EQ(cars.size(), 5u);  // the scene's other cars are added behind the saved one
    EXPECT_EQ(cars[0].CarName, "Old");
    // Body level 7 comes down to 2, the last index of maxUpgrades, and the stat limits follow from
    // that: handling 99 becomes maxUpgrades[2] = 5, acceleration -3 becomes 0, and top speed 2 is
    // in range and stays.
    EXPECT_EQ(cars[0].currentCarlevel, 2);
    EXPECT_EQ(cars[0].handlingLevel, 5);
    EXPECT_EQ(cars[0].accelerationLevel, 0);
    EXPECT_EQ(cars[0].topSpeedLevel, 2);
    // The saved speed is taken as it is; worked out from the level it would be 110 + 6 * 2 = 122.
    EXPECT_EQ(physics(player()).maxSpeedKmh, 130.0f);
    EXPECT_EQ(shownBody(player()), 2);
}

// Every number of a saved car at one value, the way an edited or damaged file could hold it.
nlohmann::json carWithEveryNumberAt(const nlohmann::json& value) {
    nlohmann::json car = {{"CarName", "Edited"}, {"maxUpgrades", {value, value, value}}};
    for (const char* field : {"currentCarlevel", "incrementVal", "incrementValAccel", "handlingLevel",
                              "accelerationLevel", "topSpeedLevel", "defaultHandlings", "defaultAccelerations",
                              "defaultTopSpeeds", "current_handling", "current_acceleration", "current_topSpeed"})
        car[field] = value;
    return car;
}

template <class Frame>
void pressEveryUpgradeKey(Frame frame) {
    for (engine::Key key : {engine::Key::H, engine::Key::A, engine::Key::S}) {
        engine::input().keyDown(key);
        frame();
        engine::input().keyUp(key);
        frame();
    }
}

// Numbers beyond an int (1e20 included) stop at its limits: no conversion or
// sum out of range, and the upgrade keys still work on what was loaded.
TEST_F(LegacyRace, ARecordWithExtremeNumbersLoadsAndUpgradesWithinTheIntsLimits) {
    const nlohmann::json values[] = {1e20, -1e20, 2147483647, -2147483647 - 1, -1, 9223372036854775807ull};
    for (const nlohmann::json& value : values) {
        SCOPED_TRACE(value.dump());
        ASSERT_TRUE(engine::SaveFile().save("CarUpgrades", {{"cars_", {carWithEveryNumberAt(value)}}}));
        restart();
        pressEveryUpgradeKey([this] { frame(); });
        const CarUpgradeClass::Car& car = upgrades().cars.cars_.at(0);
        EXPECT_EQ(car.CarName, "Edited");
        EXPECT_GE(car.currentCarlevel, 0);
        EXPECT_LE(car.currentCarlevel, CarUpgradeClass::kTopBodyLevel);
        for (int level : {car.handlingLevel, car.accelerationLevel, car.topSpeedLevel}) EXPECT_GE(level, 0);
    }
}

// The record keeps the cars the scene has: a huge one is not written back whole at every key press.
TEST_F(LegacyRace, ARecordWithFarMoreCarsThanTheSceneIsCutToTheScenesCars) {
    nlohmann::json cars = nlohmann::json::array();
    for (int i = 0; i < 1000; ++i) cars.push_back(carWithEveryNumberAt(1));
    ASSERT_TRUE(engine::SaveFile().save("CarUpgrades", {{"cars_", cars}}));
    load();
    pressEveryUpgradeKey([this] { frame(); });
    const auto saved = engine::SaveFile().loadAs<CarUpgradeClass::Cars>("CarUpgrades");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->cars_.size(), 5u);
    EXPECT_EQ(upgrades().cars.cars_.size(), 5u);
}

}  // namespace
}  // namespace legacy_test
