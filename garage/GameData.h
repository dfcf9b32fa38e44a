#pragma once
// Every value the game keeps between launches, read and written by fixed key.
// Nothing is cached: each read asks the store, each write goes to disk at once.
#include <array>
#include <functional>
#include <string_view>

class GameData {
public:
    GameData() = delete;

    // A stored integer: its key exactly as other builds of the game wrote it, and
    // what an absent key reads as.
    struct Key {
        std::string_view name;
        int defaultValue;
    };
    static constexpr Key kCurrentLevelIndex{"CurrentLevelIndex", 0};
    static constexpr Key kCash{"CashLeft", 50};
    static constexpr Key kNitroBoosts{"NitroBoosts", 0};
    static constexpr Key kShields{"Shields_", 0};
    static constexpr Key kActivatedShields{"ActivatedShields", 0};
    static constexpr Key kCurrentCarIndex{"CurrentCarIndex", 0};
    static constexpr Key kCurrentMaterialIndex{"CurrentMaterialIndex", 0};
    static constexpr Key kCurrentWheelIndex{"CurrentWheelIndex", 0};
    static constexpr Key kCarBodyUnlocks{"CarBodyUnlocks", 1};
    static constexpr Key kWheelBodyUnlocks{"WheelBodyUnlocks", 1};
    static constexpr Key kSkinUnlocks{"SkinUnlocks", 1};
    static constexpr Key kHandlingStatus{"HandlingStatus", 0};
    static constexpr Key kPowerStatus{"PowerStatus", 0};
    static constexpr Key kMaxSpeedStatus{"MaxSpeedStatus", 0};
    static constexpr Key kMaxUpgradeLevels{"MaxUpgradeLevels", 2};
    static constexpr Key kSensitivity{"Sensitivity_", 2};
    static constexpr Key kQualitySettings{"QualitySettings", 0};
    static constexpr Key kCurrentCarLevelIndex{"CurrentCarLevelIndex", 0};
    // The hints a new player gets once: 0 until the player has had the hint, then 1.
    static constexpr Key kHintLaneChangeSeen{"HintLaneChangeSeen", 0};
    static constexpr Key kHintNoNitroSeen{"HintNoNitroSeen", 0};
    static constexpr Key kHintNoShieldSeen{"HintNoShieldSeen", 0};

    // Every stored integer above, for code that walks them all (tools, tests).
    static constexpr std::array kIntegerKeys{kCurrentLevelIndex,    kCash,
                                             kNitroBoosts,          kShields,
                                             kActivatedShields,     kCurrentCarIndex,
                                             kCurrentMaterialIndex, kCurrentWheelIndex,
                                             kCarBodyUnlocks,       kWheelBodyUnlocks,
                                             kSkinUnlocks,          kHandlingStatus,
                                             kPowerStatus,          kMaxSpeedStatus,
                                             kMaxUpgradeLevels,     kSensitivity,
                                             kQualitySettings,      kCurrentCarLevelIndex,
                                             kHintLaneChangeSeen,   kHintNoNitroSeen,
                                             kHintNoShieldSeen};

    // The one way to a stored integer: its value, or the key's default while absent.
    static int Get(const Key& key);
    static void Set(const Key& key, int value);

    // A saved value used to index a list of `count` entries, or as a count
    // from `lowest` to `highest`. The save file can be edited or damaged: a
    // value out of range reads as the key's default for this run, with one
    // log line per key naming it; the stored value is left as it is (later
    // content may make it valid). The default is returned even when it is
    // out of range itself (an empty list): the caller decides what to show then.
    static int CheckedIndex(const Key& key, int count);
    static int CheckedValue(const Key& key, int lowest, int highest);

    // A count older builds kept beside the data; nothing reads it, and the cars
    // the game offers come from its content, not from here.
    static inline int totalCars = 28;
    // Net cash change since start or the last double-reward claim; never stored.
    static inline int tempDoubleRewardsCash = 0;

    static void SetCurrentLevelIndex(int index) { Set(kCurrentLevelIndex, index); }
    static int GetCurrentLevelIndex() { return Get(kCurrentLevelIndex); }
    static void SetCurrentCash(int index) { Set(kCash, index); }
    static int GetCurrentCash() { return Get(kCash); }
    static void SetCurrentNitroBoosts(int index) { Set(kNitroBoosts, index); }
    static int GetCurrentNitroBoosts() { return Get(kNitroBoosts); }
    static void SetCurrentShields(int index) { Set(kShields, index); }
    static int GetCurrentShields() { return Get(kShields); }
    static void SetCurrentActivatedShields(int index) { Set(kActivatedShields, index); }
    static int GetCurrentActivatedShields() { return Get(kActivatedShields); }

    static void SetCurrentCarIndex(int index) { Set(kCurrentCarIndex, index); }
    static int GetCurrentCarIndex() { return Get(kCurrentCarIndex); }
    static void SetCurrentMaterialIndex(int index) { Set(kCurrentMaterialIndex, index); }
    static int GetCurrentMaterialIndex() { return Get(kCurrentMaterialIndex); }
    static void SetCurrentWheelIndex(int index) { Set(kCurrentWheelIndex, index); }
    static int GetCurrentWheelIndex() { return Get(kCurrentWheelIndex); }

    static void SetCarBodyUnlocks(int index) { Set(kCarBodyUnlocks, index); }
    static int GetCarBodyUnlocks() { return Get(kCarBodyUnlocks); }
    static void SetWheelBodyUnlocks(int index) { Set(kWheelBodyUnlocks, index); }
    static int GetWheelBodyUnlocks() { return Get(kWheelBodyUnlocks); }
    static void SetSkinUnlocks(int index) { Set(kSkinUnlocks, index); }
    static int GetSkinUnlocks() { return Get(kSkinUnlocks); }

    static void SetHandlingStatus(int index) { Set(kHandlingStatus, index); }
    static int GetHandlingStatus() { return Get(kHandlingStatus); }
    static void SetPowerStatus(int index) { Set(kPowerStatus, index); }
    static int GetPowerStatus() { return Get(kPowerStatus); }
    static void SetMaxSpeedStatus(int index) { Set(kMaxSpeedStatus, index); }
    static int GetMaxSpeedStatus() { return Get(kMaxSpeedStatus); }
    static void SetMaxUpgradeLevels(int index) { Set(kMaxUpgradeLevels, index); }
    static int GetMaxUpgradeLevels() { return Get(kMaxUpgradeLevels); }

    static void SetSensitivity(int index) { Set(kSensitivity, index); }
    static int GetSensitivity() { return Get(kSensitivity); }
    static void SetQualitySettings(int index) { Set(kQualitySettings, index); }
    static int GetQualitySettings() { return Get(kQualitySettings); }
    // Whether a quality was ever saved (the first launch has none).
    static bool HasQualitySettings();

    // Marks a car as unlocked: always stores 1.
    static void SetCarLockStatus(int index);
    static int GetCarLockStatus(int index);
    static void SetCurrentCarLevelIndex(int index) { Set(kCurrentCarLevelIndex, index); }
    static int GetCurrentCarULevelIndex() { return Get(kCurrentCarLevelIndex); }

    // The ghost car of the best run on a level; shown unless switched off.
    static void SetGhostShown(bool shown);
    static bool GetGhostShown();

    // Flags are stored as 1 or 0; an absent flag reads true, anything but 1 reads
    // false.
    static void SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key);

    // Runs the writes as one store transaction: a purchase's count and cash
    // land together or not at all, even if the game is killed in between.
    static void Batch(const std::function<void()>& writes);

private:
    static int read(std::string_view key, int defaultValue);
    static void write(std::string_view key, int value);
};
