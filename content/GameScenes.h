#pragma once
// The game's scenes: 0 the loading scene, 1 the race (menu page, then race
// page).
#include "platform/engine/world.h"

namespace content {

constexpr int kLoadingScene = 0;
constexpr int kRaceScene = 1;

void registerGameScenes(engine::World& world);

}  // namespace content
