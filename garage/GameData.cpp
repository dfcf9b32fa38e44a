#include "garage/GameData.h"

#include <limits>
#include <string>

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

}  // namespace

int GameData::read(std::string_view key, int defaultValue) {
    setUpOnFirstUse();
    return engine::store().getInt(key, defaultValue);
}

void GameData::Batch(const std::function<void()>& writes) {
    setUpOnFirstUse();
    engine::store().batch(writes);
}

void GameData::write(std::string_view key, int value) {
    setUpOnFirstUse();
    engine::store().setInt(key, value);
}

void GameData::SetCurrentLevelIndex(int index) { write("CurrentLevelIndex", index); }
int GameData::GetCurrentLevelIndex() { return read("CurrentLevelIndex", 0); }
void GameData::SetCurrentCash(int index) { write("CashLeft", index); }
int GameData::GetCurrentCash() { return read("CashLeft", 50); }
void GameData::SetCurrentNitroBoosts(int index) { write("NitroBoosts", index); }
int GameData::GetCurrentNitroBoosts() { return read("NitroBoosts", 0); }
void GameData::SetCurrentShields(int index) { write("Shields_", index); }
int GameData::GetCurrentShields() { return read("Shields_", 0); }
void GameData::SetCurrentActivatedShields(int index) { write("ActivatedShields", index); }
int GameData::GetCurrentActivatedShields() { return read("ActivatedShields", 0); }

void GameData::SetCurrentCarIndex(int index) { write("CurrentCarIndex", index); }
int GameData::GetCurrentCarIndex() { return read("CurrentCarIndex", 0); }
void GameData::SetCurrentMaterialIndex(int index) { write("CurrentMaterialIndex", index); }
int GameData::GetCurrentMaterialIndex() { return read("CurrentMaterialIndex", 0); }
void GameData::SetCurrentWheelIndex(int index) { write("CurrentWheelIndex", index); }
int GameData::GetCurrentWheelIndex() { return read("CurrentWheelIndex", 0); }

void GameData::SetCarBodyUnlocks(int index) { write("CarBodyUnlocks", index); }
int GameData::GetCarBodyUnlocks() { return read("CarBodyUnlocks", 1); }
void GameData::SetWheelBodyUnlocks(int index) { write("WheelBodyUnlocks", index); }
int GameData::GetWheelBodyUnlocks() { return read("WheelBodyUnlocks", 1); }
void GameData::SetSkinUnlocks(int index) { write("SkinUnlocks", index); }
int GameData::GetSkinUnlocks() { return read("SkinUnlocks", 1); }

void GameData::SetHandlingStatus(int index) { write("HandlingStatus", index); }
int GameData::GetHandlingStatus() { return read("HandlingStatus", 0); }
void GameData::SetPowerStatus(int index) { write("PowerStatus", index); }
int GameData::GetPowerStatus() { return read("PowerStatus", 0); }
void GameData::SetMaxSpeedStatus(int index) { write("MaxSpeedStatus", index); }
int GameData::GetMaxSpeedStatus() { return read("MaxSpeedStatus", 0); }
void GameData::SetMaxUpgradeLevels(int index) { write("MaxUpgradeLevels", index); }
int GameData::GetMaxUpgradeLevels() { return read("MaxUpgradeLevels", 2); }

void GameData::SetSensitivity(int index) { write("Sensitivity_", index); }
int GameData::GetSensitivity() { return read("Sensitivity_", 2); }
void GameData::SetQualitySettings(int index) { write("QualitySettings", index); }
int GameData::GetQualitySettings() { return read("QualitySettings", 0); }
bool GameData::HasQualitySettings() {
    // No value the game saves is this low, so it stands for "none saved".
    constexpr int kNoneSaved = std::numeric_limits<int>::min();
    return read("QualitySettings", kNoneSaved) != kNoneSaved;
}

void GameData::SetCarLockStatus(int index) { write(carLockKey(index), 1); }
int GameData::GetCarLockStatus(int index) { return read(carLockKey(index), 0); }
void GameData::SetCurrentCarLevelIndex(int index) { write("CurrentCarLevelIndex", index); }
int GameData::GetCurrentCarULevelIndex() { return read("CurrentCarLevelIndex", 0); }

void GameData::SetBool(std::string_view key, bool value) { write(key, value ? 1 : 0); }
bool GameData::GetBool(std::string_view key) { return read(key, 1) == 1; }
