/*
 * Maps layer numbers to names and back through one table built at compile time; layers without an
 * entry keep an empty name.
 */
#include "platform/engine/layers.h"

#include <array>

namespace engine::layers {
namespace {
constexpr std::array<std::string_view, Count> kNames = [] {
    std::array<std::string_view, Count> names{};
    names[Default] = "Default";
    names[1] = "TransparentFX";
    names[IgnoreRaycast] = "Ignore Raycast";
    names[4] = "Water";
    names[UI] = "UI";
    names[Road] = "Road";
    names[Ground] = "Ground";
    names[Obstacle] = "Obstacle";
    names[Car] = "Car";
    names[ObstacleActivator] = "ObstacleActivator";
    names[GroundSensor] = "GroundSensor";
    return names;
}();
}  // namespace

std::string_view name(int layer) { return layer >= 0 && layer < Count ? kNames[layer] : std::string_view(); }

int named(std::string_view wanted) {
    // Empty entries are skipped, so asking for an empty name gives -1 and not the first unnamed
    // layer.
    for (int i = 0; i < Count; ++i)
        if (!kNames[i].empty() && kNames[i] == wanted) return i;
    return -1;
}
}  // namespace engine::layers
