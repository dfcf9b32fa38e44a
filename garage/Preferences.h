#pragma once
// A second set of saved values: counters for rating prompts and first-visit
// flags. Each property is a getter and a setter of the same name.
#include <string_view>

class Preferences {
public:
    Preferences() = delete;

    static int DefaultRateCounter();
    static void DefaultRateCounter(int value);
    static int LevelCompleteCounter();
    static void LevelCompleteCounter(int value);
    static int RateUSCounter();
    static void RateUSCounter(int value);
    static int AppOpenCounter();
    static void AppOpenCounter(int value);
    static int NWAdcounter();
    static void NWAdcounter(int value);
    static int TryVehcile();
    static void TryVehcile(int value);

    // Stored as the texts "True" and "False".
    static bool AppOpen();
    static void AppOpen(bool value);
    static bool AppFirstOpen();
    static void AppFirstOpen(bool value);
    static bool GameFirsVisit();
    static void GameFirsVisit(bool value);

    // Stored as 1 or 0; unlike GameData::GetBool an absent key reads false.
    static void TryVehSetBool(std::string_view key, bool state);
    static bool TryVehGetBool(std::string_view key);
};
