#pragma once
// The game's scenes by build index: 0 the start-up card, 1 the race scene
// (menu and race), which every way out of a race loads again, 2 the classic race,
// 3 the plain road (the frame-time floor).
#include "content/RaceScene.h"
#include "platform/engine/world.h"
#include "race/RaceRules.h"

namespace content {

constexpr int kStartUpScene = 0;
constexpr int kRaceScene = race_rules::kRaceScene;

void registerGameScenes(engine::World& world, const RaceSceneOptions& options = {});

}  // namespace content
