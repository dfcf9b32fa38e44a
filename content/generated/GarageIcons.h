#pragma once
// The garage's pictures: an icon for every car, wheel and paint (the new-car
// popup shows the car's), the upgrade button's badge and the chosen-item frame.
#include <string>

namespace content::generated {

std::string carIconSprite(int carId);
std::string wheelIconSprite(int wheelId);
std::string paintIconSprite(int paintId);
constexpr const char* kUpgradeBadgeSprite = "upgrade";
constexpr const char* kChosenFrameSprite = "chosen";
constexpr const char* kItemCardSprite = "item card";

// Registers them by name, each painted on its first lookup; once per process, later calls do nothing.
void registerGarageIcons();

}  // namespace content::generated
