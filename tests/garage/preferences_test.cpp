#include <gtest/gtest.h>

#include "garage/Preferences.h"
#include "platform/engine/store.h"
#include "tests/support/temporary_store.h"

namespace {

// The setter and getter in a row share one name; the pointer types pick the right overload.
struct Counter {
    const char* key;
    void (*set)(int);
    int (*get)();
    int defaultValue;
};

const Counter kCounters[] = {
    {"DefaultRateCounter", Preferences::DefaultRateCounter, Preferences::DefaultRateCounter, 0},
    {"LevelCompleteCounter", Preferences::LevelCompleteCounter, Preferences::LevelCompleteCounter, 0},
    {"RateUSCounter", Preferences::RateUSCounter, Preferences::RateUSCounter, 2},
    {"AppOpenCounter", Preferences::AppOpenCounter, Preferences::AppOpenCounter, 0},
    {"NWAdcounter", Preferences::NWAdcounter, Preferences::NWAdcounter, 0},
    {"TryVehcile", Preferences::TryVehcile, Preferences::TryVehcile, 0},
};

struct TextFlag {
    const char* key;
    void (*set)(bool);
    bool (*get)();
};

// The key is what the store sees, and it can differ from the function name, as in the last row.
const TextFlag kTextFlags[] = {
    {"AppOpen", Preferences::AppOpen, Preferences::AppOpen},
    {"AppFirstOpen", Preferences::AppFirstOpen, Preferences::AppFirstOpen},
    {"GameFirstVisit", Preferences::GameFirsVisit, Preferences::GameFirsVisit},
};

class PreferencesTest : public ::testing::Test {
protected:
    testing_store::TemporaryStore temporary;
    engine::KeyValueStore& store = temporary.store();
};

TEST_F(PreferencesTest, CountersDefaultAndStoreUnderTheirKeys) {
    for (const Counter& counter : kCounters) EXPECT_EQ(counter.get(), counter.defaultValue) << counter.key;
    // The counters get 11 to 16, all written before any is read, so a shared key would show.
    int value = 10;
    for (const Counter& counter : kCounters) counter.set(++value);
    value = 10;
    for (const Counter& counter : kCounters) {
        ++value;
        EXPECT_EQ(store.getInt(counter.key, -1), value) << counter.key;
        EXPECT_EQ(counter.get(), value) << counter.key;
    }
}

TEST_F(PreferencesTest, BoolPropertiesAreStoredAsText) {
    for (const TextFlag& flag : kTextFlags) {
        EXPECT_FALSE(flag.get()) << flag.key;
        flag.set(true);
        EXPECT_EQ(store.getText(flag.key, ""), "True") << flag.key;
        EXPECT_TRUE(flag.get()) << flag.key;
        flag.set(false);
        EXPECT_EQ(store.getText(flag.key, ""), "False") << flag.key;
        EXPECT_FALSE(flag.get()) << flag.key;
    }
}

TEST_F(PreferencesTest, UnreadableBoolTextReadsFalseInsteadOfFailing) {
    // Lower case and surrounding spaces are accepted on reading, although writing gives "True".
    store.setText("AppOpen", " true ");
    EXPECT_TRUE(Preferences::AppOpen());
    // "1" reads false here: these flags are words, not numbers.
    for (const char* text : {"yes", "", "1"}) {
        store.setText("AppOpen", text);
        EXPECT_FALSE(Preferences::AppOpen()) << '"' << text << '"';
    }
}

TEST_F(PreferencesTest, TryVehFlagsReadFalseWhenAbsent) {
    // An absent key reads false, the opposite of GameData::GetBool.
    EXPECT_FALSE(Preferences::TryVehGetBool("Vehicle3"));
    Preferences::TryVehSetBool("Vehicle3", true);
    EXPECT_EQ(store.getInt("Vehicle3", -1), 1);
    EXPECT_TRUE(Preferences::TryVehGetBool("Vehicle3"));
    Preferences::TryVehSetBool("Vehicle3", false);
    EXPECT_EQ(store.getInt("Vehicle3", -1), 0);
    EXPECT_FALSE(Preferences::TryVehGetBool("Vehicle3"));
}

}  // namespace
