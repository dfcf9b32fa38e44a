#include <gtest/gtest.h>

#include <climits>

#include "garage/GameData.h"
#include "platform/engine/log.h"
#include "platform/engine/store.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/temporary_store.h"

namespace {

// Ties a store key to its setter, its getter and the value expected when the key is absent.
struct Entry {
    const char* key;
    void (*set)(int);
    int (*get)();
    int defaultValue;
};

// Every stored integer of GameData, with its key exactly as other builds of the game wrote it.
const Entry kEntries[] = {
    {"CurrentLevelIndex", GameData::SetCurrentLevelIndex, GameData::GetCurrentLevelIndex, 0},
    {"CashLeft", GameData::SetCurrentCash, GameData::GetCurrentCash, 50},
    {"NitroBoosts", GameData::SetCurrentNitroBoosts, GameData::GetCurrentNitroBoosts, 0},
    {"Shields_", GameData::SetCurrentShields, GameData::GetCurrentShields, 0},
    {"ActivatedShields", GameData::SetCurrentActivatedShields, GameData::GetCurrentActivatedShields, 0},
    {"CurrentCarIndex", GameData::SetCurrentCarIndex, GameData::GetCurrentCarIndex, 0},
    {"CurrentMaterialIndex", GameData::SetCurrentMaterialIndex, GameData::GetCurrentMaterialIndex, 0},
    {"CurrentWheelIndex", GameData::SetCurrentWheelIndex, GameData::GetCurrentWheelIndex, 0},
    {"CarBodyUnlocks", GameData::SetCarBodyUnlocks, GameData::GetCarBodyUnlocks, 1},
    {"WheelBodyUnlocks", GameData::SetWheelBodyUnlocks, GameData::GetWheelBodyUnlocks, 1},
    {"SkinUnlocks", GameData::SetSkinUnlocks, GameData::GetSkinUnlocks, 1},
    {"HandlingStatus", GameData::SetHandlingStatus, GameData::GetHandlingStatus, 0},
    {"PowerStatus", GameData::SetPowerStatus, GameData::GetPowerStatus, 0},
    {"MaxSpeedStatus", GameData::SetMaxSpeedStatus, GameData::GetMaxSpeedStatus, 0},
    {"MaxUpgradeLevels", GameData::SetMaxUpgradeLevels, GameData::GetMaxUpgradeLevels, 2},
    {"Sensitivity_", GameData::SetSensitivity, GameData::GetSensitivity, 2},
    {"QualitySettings", GameData::SetQualitySettings, GameData::GetQualitySettings, 0},
    {"CurrentCarLevelIndex", GameData::SetCurrentCarLevelIndex, GameData::GetCurrentCarULevelIndex, 0},
};

class GameDataTest : public ::testing::Test {
protected:
    testing_store::TemporaryStore temporary;
    // Refers to the store owned by temporary, so it must be declared after it.
    engine::KeyValueStore& store = temporary.store();
};

TEST_F(GameDataTest, FreshStoreReadsTheDefaults) {
    for (const Entry& entry : kEntries) EXPECT_EQ(entry.get(), entry.defaultValue) << entry.key;
    EXPECT_TRUE(GameData::GetBool("soundState"));
    EXPECT_TRUE(GameData::GetBool("hapticState"));
    EXPECT_EQ(GameData::GetCarLockStatus(5), 0);
}

TEST_F(GameDataTest, EachValueIsStoredUnderItsOwnKey) {
    // The entries get 101, 102 and so on up to 118. All are written before any is read, so two
    // entries sharing a key would show the later value.
    int value = 100;
    for (const Entry& entry : kEntries) entry.set(++value);
    value = 100;
    for (const Entry& entry : kEntries) {
        ++value;
        // The fallback -1 is none of the written values, so a missing key cannot pass.
        EXPECT_EQ(store.getInt(entry.key, -1), value) << entry.key;
        EXPECT_EQ(entry.get(), value) << entry.key;
    }
}

TEST_F(GameDataTest, ValuesAreNotClampedNegativeCashIncluded) {
    GameData::SetCurrentCash(-30);
    EXPECT_EQ(GameData::GetCurrentCash(), -30);
    // Reopening shows that the negative amount was saved and not merely held in memory.
    temporary.reopen();
    EXPECT_EQ(GameData::GetCurrentCash(), -30);
}

TEST_F(GameDataTest, CarLockStatusAlwaysStoresOneUnderTheDecimalIndex) {
    // The setter takes only an index. 12 gives the key "CarLockStatus_12", and index 1 stays at 0
    // although its digit starts that key.
    GameData::SetCarLockStatus(12);
    EXPECT_EQ(store.getInt("CarLockStatus_12", 0), 1);
    EXPECT_EQ(GameData::GetCarLockStatus(12), 1);
    EXPECT_EQ(GameData::GetCarLockStatus(1), 0);
}

TEST_F(GameDataTest, FlagsReadTrueOnlyWhenAbsentOrOne) {
    GameData::SetBool("soundState", false);
    EXPECT_EQ(store.getInt("soundState", -1), 0);
    EXPECT_FALSE(GameData::GetBool("soundState"));
    GameData::SetBool("soundState", true);
    EXPECT_EQ(store.getInt("soundState", -1), 1);
    EXPECT_TRUE(GameData::GetBool("soundState"));

    // Anything stored other than 1 reads false, 2 and -1 included. An absent key reads true, as
    // the last check shows.
    for (int stored : {2, -1, 0}) {
        store.setInt("hapticState", stored);
        EXPECT_FALSE(GameData::GetBool("hapticState")) << stored;
    }
    EXPECT_TRUE(GameData::GetBool("neverWritten"));
}

int logLinesNaming(std::string_view key) {
    int count = 0;
    // Counts lines, not occurrences: a line naming the key twice adds one.
    for (const engine::LogLine& line : engine::log::lines()) count += line.text.find(key) != std::string::npos ? 1 : 0;
    return count;
}

TEST_F(GameDataTest, SavedIndexOutOfRangeReadsAsTheDefaultThisRunAndStaysSaved) {
    struct Case {
        int stored;
        int expected;
    };
    // A list of 10 materials; the key's default is 0.
    const Case cases[] = {{0, 0}, {9, 9}, {10, 0}, {999, 0}, {-1, 0}, {INT_MAX, 0}, {INT_MIN, 0}};
    engine::log::clear();
    for (const Case& c : cases) {
        GameData::SetCurrentMaterialIndex(c.stored);
        // A count of 10 allows 0 to 9, so 9 is returned as it is and 10 becomes the default 0.
        EXPECT_EQ(GameData::CheckedIndex(GameData::kCurrentMaterialIndex, 10), c.expected) << c.stored;
        // The fallback -7 is not among the stored cases, so it would reveal a removed key.
        EXPECT_EQ(store.getInt("CurrentMaterialIndex", -7), c.stored) << "the save is not rewritten";
    }
    // Five of the seven cases are out of range, yet they share one line.
    EXPECT_EQ(logLinesNaming("CurrentMaterialIndex"), 1) << "one line a run, naming the key";

    // Counts take their own range and fall back to their own default.
    GameData::SetMaxUpgradeLevels(40);
    // Here both ends are allowed: 40 lies outside 0 to 5 and gives the default 2, while 5 itself
    // is accepted below.
    EXPECT_EQ(GameData::CheckedValue(GameData::kMaxUpgradeLevels, 0, 5), 2);
    GameData::SetMaxUpgradeLevels(5);
    EXPECT_EQ(GameData::CheckedValue(GameData::kMaxUpgradeLevels, 0, 5), 5);
    EXPECT_EQ(logLinesNaming("MaxUpgradeLevels"), 1);
}

// Runs in a fresh process so that the class set-up has not happened yet.
TEST(GameDataChildProcess, DISABLED_UsesGameDataOnce) { GameData::GetCurrentLevelIndex(); }

TEST(GameDataFirstUse, UnlocksCarZeroEvenIfNothingIsWritten) {
    std::filesystem::path directory = testsupport::makeScratchDirectory("racer-store");
    ASSERT_EQ(testing_store::runTestInChildProcess("GameDataChildProcess.DISABLED_UsesGameDataOnce", directory), 0);
    {
        auto store = engine::KeyValueStore::openIn(directory);
        EXPECT_EQ(store->getInt("CarLockStatus_0", 0), 1);
        EXPECT_EQ(store->getInt("CurrentLevelIndex", -1), -1) << "a read writes nothing else";
    }
    std::filesystem::remove_all(directory);
}

}  // namespace
