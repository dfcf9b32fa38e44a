#pragma once
// The project's layer table: the one place where layer numbers get their names.
#include <cstdint>
#include <string_view>

namespace engine::layers {

constexpr int Default = 0;
constexpr int IgnoreRaycast = 2;
constexpr int UI = 5;
constexpr int Road = 6;  // the driving surfaces: body and wheel ground rays look for these
constexpr int Ground = 8;
constexpr int Obstacle = 9;
constexpr int Car = 10;
constexpr int ObstacleActivator = 11;
constexpr int GroundSensor = 12;  // the player's ground-loss trigger, which looks for Ground alone
constexpr int Count = 32;

constexpr std::uint32_t mask(int layer) { return 1u << layer; }
constexpr std::uint32_t Everything = 0xffffffffu;

// Name of a layer ("" for an unnamed one) and the layer of a name (-1 when unknown).
std::string_view name(int layer);
int named(std::string_view name);

}  // namespace engine::layers
