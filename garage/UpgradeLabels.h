#pragma once
// The texts of an upgrade level, shared by the upgrade buttons and the bars.
#include <string>

inline constexpr const char* kUpgradeMaxText = "MAX";

// A refreshed level L reads "LVL " and L + 1.
// Counted in a wider type: a saved level can be the int's largest.
inline std::string refreshedLevelText(int level) { return "LVL " + std::to_string(static_cast<long long>(level) + 1); }
// Right after a purchase the new level L' reads "LVL." and L'.
inline std::string boughtLevelText(int level) { return "LVL." + std::to_string(level); }
