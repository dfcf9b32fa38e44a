#include "garage/GameData.h"

#include <limits>
#include <set>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/store.h"

namespace {

std::string carLockKey(int index) { return "CarLockStatus_" + std::to_string(index); }

// Runs once per process, before the first use of any GameData member finishes:
// car 0 is unlocked from the very first launch on.
void setUpOnFirstUse() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::store().setInt(carLockKey(0), 1);
}

// Each key's out-of-range value is reported once a run, not once a frame.
bool firstReportFor(std::string_view key) {
    static std::set<std::string, std::less<>> reported;
    return reported.insert(std::string(key)).second;
}

}  // namespace

int GameData::CheckedValue(const Key& key, int lowest, int highest) {
    const int value = read(key.name, key.defaultValue);
    if (value >= lowest && value <= highest) return value;
    if (firstReportFor(key.name))
        engine::log::warning("saved data: " + std::string(key.name) + " is " + std::to_string(value) + ", outside " +
                             std::to_string(lowest) + ".." + std::to_string(highest) + "; using " +
                             std::to_string(key.defaultValue) + " this run and leaving the save as it is");
    return key.defaultValue;
}

int GameData::CheckedIndex(const Key& key, int count) { return CheckedValue(key, 0, count - 1); }

int GameData::read(std::string_view key, int defaultValue) {
    setUpOnFirstUse();
    return engine::store().getInt(key, defaultValue);
}

int GameData::Get(const Key& key) { return read(key.name, key.defaultValue); }

void GameData::Set(const Key& key, int value) { write(key.name, value); }

void GameData::Batch(const std::function<void()>& writes) {
    setUpOnFirstUse();
    engine::store().batch(writes);
}

void GameData::write(std::string_view key, int value) {
    setUpOnFirstUse();
    engine::store().setInt(key, value);
}

void GameData::SetCurrentLevelIndex(int index) { write(kCurrentLevelIndex.name, index); }
int GameData::GetCurrentLevelIndex() { return read(kCurrentLevelIndex.name, kCurrentLevelIndex.defaultValue); }
void GameData::SetCurrentCash(int index) { write(kCash.name, index); }
int GameData::GetCurrentCash() { return read(kCash.name, kCash.defaultValue); }
void GameData::SetCurrentNitroBoosts(int index) { write(kNitroBoosts.name, index); }
int GameData::GetCurrentNitroBoosts() { return read(kNitroBoosts.name, kNitroBoosts.defaultValue); }
void GameData::SetCurrentShields(int index) { write(kShields.name, index); }
int GameData::GetCurrentShields() { return read(kShields.name, kShields.defaultValue); }
void GameData::SetCurrentActivatedShields(int index) { write(kActivatedShields.name, index); }
int GameData::GetCurrentActivatedShields() { return read(kActivatedShields.name, kActivatedShields.defaultValue); }

void GameData::SetCurrentCarIndex(int index) { write(kCurrentCarIndex.name, index); }
int GameData::GetCurrentCarIndex() { return read(kCurrentCarIndex.name, kCurrentCarIndex.defaultValue); }
void GameData::SetCurrentMaterialIndex(int index) { write(kCurrentMaterialIndex.name, index); }
int GameData::GetCurrentMaterialIndex() { return read(kCurrentMaterialIndex.name, kCurrentMaterialIndex.defaultValue); }
void GameData::SetCurrentWheelIndex(int index) { write(kCurrentWheelIndex.name, index); }
int GameData::GetCurrentWheelIndex() { return read(kCurrentWheelIndex.name, kCurrentWheelIndex.defaultValue); }

void GameData::SetCarBodyUnlocks(int index) { write(kCarBodyUnlocks.name, index); }
int GameData::GetCarBodyUnlocks() { return read(kCarBodyUnlocks.name, kCarBodyUnlocks.defaultValue); }
void GameData::SetWheelBodyUnlocks(int index) { write(kWheelBodyUnlocks.name, index); }
int GameData::GetWheelBodyUnlocks() { return read(kWheelBodyUnlocks.name, kWheelBodyUnlocks.defaultValue); }
void GameData::SetSkinUnlocks(int index) { write(kSkinUnlocks.name, index); }
int GameData::GetSkinUnlocks() { return read(kSkinUnlocks.name, kSkinUnlocks.defaultValue); }

void GameData::SetHandlingStatus(int index) { write(kHandlingStatus.name, index); }
int GameData::GetHandlingStatus() { return read(kHandlingStatus.name, kHandlingStatus.defaultValue); }
void GameData::SetPowerStatus(int index) { write(kPowerStatus.name, index); }
int GameData::GetPowerStatus() { return read(kPowerStatus.name, kPowerStatus.defaultValue); }
void GameData::SetMaxSpeedStatus(int index) { write(kMaxSpeedStatus.name, index); }
int GameData::GetMaxSpeedStatus() { return read(kMaxSpeedStatus.name, kMaxSpeedStatus.defaultValue); }
void GameData::SetMaxUpgradeLevels(int index) { write(kMaxUpgradeLevels.name, index); }
int GameData::GetMaxUpgradeLevels() { return read(kMaxUpgradeLevels.name, kMaxUpgradeLevels.defaultValue); }

void GameData::SetSensitivity(int index) { write(kSensitivity.name, index); }
int GameData::GetSensitivity() { return read(kSensitivity.name, kSensitivity.defaultValue); }
void GameData::SetQualitySettings(int index) { write(kQualitySettings.name, index); }
int GameData::GetQualitySettings() { return read(kQualitySettings.name, kQualitySettings.defaultValue); }
bool GameData::HasQualitySettings() {
    // No value the game saves is this low, so it stands for "none saved".
    constexpr int kNoneSaved = std::numeric_limits<int>::min();
    return read(kQualitySettings.name, kNoneSaved) != kNoneSaved;
}

void GameData::SetCarLockStatus(int index) { write(carLockKey(index), 1); }
int GameData::GetCarLockStatus(int index) { return read(carLockKey(index), 0); }
void GameData::SetCurrentCarLevelIndex(int index) { write(kCurrentCarLevelIndex.name, index); }
int GameData::GetCurrentCarULevelIndex() {
    return read(kCurrentCarLevelIndex.name, kCurrentCarLevelIndex.defaultValue);
}

void GameData::SetGhostShown(bool shown) { SetBool("ghostState", shown); }
bool GameData::GetGhostShown() { return GetBool("ghostState"); }

void GameData::SetBool(std::string_view key, bool value) { write(key, value ? 1 : 0); }
bool GameData::GetBool(std::string_view key) { return read(key, 1) == 1; }
