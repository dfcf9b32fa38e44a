#pragma once
// Every value the game keeps between launches, read and written by fixed key.
// Nothing is cached: each read asks the store, each write goes to disk at once.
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

    // A saved value used to index a list of `count` entries, or as a count
    // from `lowest` to `highest`. The save file can be edited or damaged: a
    // value out of range reads as the key's default for this run, with one
    // log line per key naming it; the stored value is left as it is (later
    // content may make it valid). The default is returned even when it is
    // out of range itself (an empty list): the caller decides what to show then.
    static int CheckedIndex(const Key& key, int count);
    static int CheckedValue(const Key& key, int lowest, int highest);

    // Any stored integer by its key.
    static int Get(const Key& key);
    static void Set(const Key& key, int value);

    static inline int totalCars = 28;
    // Net cash change since start or the last double-reward claim; never stored.
    static inline int tempDoubleRewardsCash = 0;

    static void SetCurrentLevelIndex(int index);
    static int GetCurrentLevelIndex();
    static void SetCurrentCash(int index);
    static int GetCurrentCash();
    static void SetCurrentNitroBoosts(int index);
    static int GetCurrentNitroBoosts();
    static void SetCurrentShields(int index);
    static int GetCurrentShields();
    static void SetCurrentActivatedShields(int index);
    static int GetCurrentActivatedShields();

    static void SetCurrentCarIndex(int index);
    static int GetCurrentCarIndex();
    static void SetCurrentMaterialIndex(int index);
    static int GetCurrentMaterialIndex();
    static void SetCurrentWheelIndex(int index);
    static int GetCurrentWheelIndex();

    static void SetCarBodyUnlocks(int index);
    static int GetCarBodyUnlocks();
    static void SetWheelBodyUnlocks(int index);
    static int GetWheelBodyUnlocks();
    static void SetSkinUnlocks(int index);
    static int GetSkinUnlocks();

    static void SetHandlingStatus(int index);
    static int GetHandlingStatus();
    static void SetPowerStatus(int index);
    static int GetPowerStatus();
    static void SetMaxSpeedStatus(int index);
    static int GetMaxSpeedStatus();
    static void SetMaxUpgradeLevels(int index);
    static int GetMaxUpgradeLevels();

    static void SetSensitivity(int index);
    static int GetSensitivity();
    static void SetQualitySettings(int index);
    static int GetQualitySettings();
    // Whether a quality was ever saved (the first launch has none).
    static bool HasQualitySettings();

    // Marks a car as unlocked: always stores 1.
    static void SetCarLockStatus(int index);
    static int GetCarLockStatus(int index);
    static void SetCurrentCarLevelIndex(int index);
    static int GetCurrentCarULevelIndex();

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
