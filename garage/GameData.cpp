#include "garage/GameData.h"

#include <limits>
#include <set>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/store.h"

namespace {

// One store entry per car: index 3 gives "CarLockStatus_3". The text is part of the save format,
// so changing it would orphan existing unlocks.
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
    // insert reports true only when the key was not yet in the set, which is what makes the first
    // call differ from later ones.
    return reported.insert(std::string(key)).second;
}

}  // namespace

int GameData::CheckedValue(const Key& key, int lowest, int highest) {
    const int value = Get(key);
    if (value >= lowest && value <= highest) return value;
    if (firstReportFor(key.name))
        engine::log::warning("saved data: " + std::string(key.name) + " is " + std::to_string(value) + ", outside " +
                             std::to_string(lowest) + ".." + std::to_string(highest) + "; using " +
                             std::to_string(key.defaultValue) + " this run and leaving the save as it is");
    return key.defaultValue;
}

// A count of 0 makes the range 0..-1, which no value meets, so an empty list yields the key's
// default.
int GameData::CheckedIndex(const Key& key, int count) { return CheckedValue(key, 0, count - 1); }

int GameData::read(std::string_view key, int defaultValue) {
    // Without this, asking for car 0's lock status on a first launch would read 0.
    setUpOnFirstUse();
    return engine::store().getInt(key, defaultValue);
}

int GameData::Get(const Key& key) { return read(key.name, key.defaultValue); }

void GameData::Set(const Key& key, int value) { write(key.name, value); }

void GameData::Batch(const std::function<void()>& writes) {
    // Done ahead of the transaction, so the unlock of car 0 is not part of it. Setup runs once, so
    // an unlock undone along with a failed batch would not be written again in this process.
    setUpOnFirstUse();
    engine::store().batch(writes);
}

void GameData::write(std::string_view key, int value) {
    setUpOnFirstUse();
    engine::store().setInt(key, value);
}

bool GameData::HasQualitySettings() {
    // No value the game saves is this low, so it stands for "none saved".
    constexpr int kNoneSaved = std::numeric_limits<int>::min();
    return read(kQualitySettings.name, kNoneSaved) != kNoneSaved;
}

void GameData::SetCarLockStatus(int index) { write(carLockKey(index), 1); }
int GameData::GetCarLockStatus(int index) { return read(carLockKey(index), 0); }
void GameData::SetGhostShown(bool shown) { SetBool("ghostState", shown); }
bool GameData::GetGhostShown() { return GetBool("ghostState"); }

void GameData::SetBool(std::string_view key, bool value) { write(key, value ? 1 : 0); }
bool GameData::GetBool(std::string_view key) { return read(key, 1) == 1; }
