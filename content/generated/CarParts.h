#pragma once
// The car part resources the car model assembly loads by path: bodies
// "Cars/Car_1".."Car_10" (each with a CarBody on its root, its shell in the
// first material slot so the paint lands there) and tires "Tires/Tire_1"..
// "Tire_10". Tires carry no components, so the showroom car loads the same
// ones. Parts stand on the road at their mount's origin.
#include <string>

#include "platform/engine/world.h"

namespace content::generated {

constexpr const char* kCarBodyPrefix = "Cars/";
constexpr const char* kTirePrefix = "Tires/";

std::string carBodyResource(const std::string& prefix, int bodyId);
std::string tireResource(const std::string& prefix, int wheelId);

engine::Template carBodyTemplate(int bodyId);
engine::Template tireTemplate(int wheelId);

// Every body and tire under its prefix.
void registerCarParts(engine::World& world);

}  // namespace content::generated
