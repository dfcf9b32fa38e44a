#pragma once
// The three upgrades, their saved levels, and the car unlock that completing
// a tier of them buys.
#include "garage/GameData.h"

enum class CarUpgradeButtonType { Handling = 0, Power = 1, MaxSpeed = 2 };

// Where an upgrade's level is saved.
const GameData::Key& upgradeLevelKey(CarUpgradeButtonType type);
int savedUpgradeLevel(CarUpgradeButtonType type);

// Every upgrade of the tier bought: handling + power + max speed reach three full levels.
bool tierComplete();

// The unlock chain ends with the last car the content offers.
bool atLastCar(int carsInContent);

// Opens the next car (its body, wheel and paint), starts the levels of a new
// tier and makes the car the one worn: ten writes in one store batch, so a
// game killed halfway keeps all of them or none. Returns the new car's id.
int saveNextCarUnlock();
