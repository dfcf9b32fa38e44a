/*
 * Reads and writes counters and flags directly in the engine's store, without GameData and its
 * first-use setup. Both classes share that one store, so a key used here must not clash with one
 * of GameData's. Counters are integers, the named flags are text, and the TryVeh flags are
 * integers under a key the caller supplies.
 */
#include "garage/Preferences.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/engine/store.h"

namespace {

int readInt(std::string_view key, int defaultValue) { return engine::store().getInt(key, defaultValue); }
void writeInt(std::string_view key, int value) { engine::store().setInt(key, value); }

// Accepts the stored text the way it was written ("True"), in any letter case and
// with surrounding blanks; a text that is not a bool reads as the default, false.
bool readTextBool(std::string_view key) {
    std::string text = engine::store().getText(key, "False");
    // Taking unsigned char matters: std::isspace is undefined for negative values, which plain
    // char can hold for non-ASCII bytes.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    // base() points just past the last non-blank character, so the erase removes only the tail. A
    // text of blanks is already empty here and stays so.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "true";
}
void writeTextBool(std::string_view key, bool value) { engine::store().setText(key, value ? "True" : "False"); }

}  // namespace

// Getter and setter are overloads: a call without an argument reads, one with an argument writes.
int Preferences::DefaultRateCounter() { return readInt("DefaultRateCounter", 0); }
void Preferences::DefaultRateCounter(int value) { writeInt("DefaultRateCounter", value); }
int Preferences::LevelCompleteCounter() { return readInt("LevelCompleteCounter", 0); }
void Preferences::LevelCompleteCounter(int value) { writeInt("LevelCompleteCounter", value); }
// The one counter here that starts at 2 rather than 0 when its key is absent.
int Preferences::RateUSCounter() { return readInt("RateUSCounter", 2); }
void Preferences::RateUSCounter(int value) { writeInt("RateUSCounter", value); }
int Preferences::AppOpenCounter() { return readInt("AppOpenCounter", 0); }
void Preferences::AppOpenCounter(int value) { writeInt("AppOpenCounter", value); }
int Preferences::NWAdcounter() { return readInt("NWAdcounter", 0); }
void Preferences::NWAdcounter(int value) { writeInt("NWAdcounter", value); }
int Preferences::TryVehcile() { return readInt("TryVehcile", 0); }
void Preferences::TryVehcile(int value) { writeInt("TryVehcile", value); }

bool Preferences::AppOpen() { return readTextBool("AppOpen"); }
void Preferences::AppOpen(bool value) { writeTextBool("AppOpen", value); }
bool Preferences::AppFirstOpen() { return readTextBool("AppFirstOpen"); }
void Preferences::AppFirstOpen(bool value) { writeTextBool("AppFirstOpen", value); }
// The key is spelled "GameFirstVisit", unlike the method. Saves depend on the key, so both
// overloads must keep using the same text.
bool Preferences::GameFirsVisit() { return readTextBool("GameFirstVisit"); }
void Preferences::GameFirsVisit(bool value) { writeTextBool("GameFirstVisit", value); }

void Preferences::TryVehSetBool(std::string_view key, bool state) { writeInt(key, state ? 1 : 0); }
// Only a stored 1 counts as true; 0, 2 or -1 all read false.
bool Preferences::TryVehGetBool(std::string_view key) { return readInt(key, 0) == 1; }
