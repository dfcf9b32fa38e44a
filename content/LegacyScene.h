#pragma once
// The legacy race scene: its managers, the touch controls, the chase camera,
// the garage's display cars and the interface. The level and the cars come
// at its start, from "Levels/Level N" and the car templates.
#include "platform/engine/world.h"

class GameManager;
class GameUIManager;
class LevelManager;
class CarSkinManager;
class CarUpgradeClass;

namespace content {

constexpr int kLegacySceneIndex = 2;

struct LegacyScene {
    engine::Ref<LevelManager> levels;
    engine::Ref<GameManager> game;
    engine::Ref<GameUIManager> ui;
    engine::Ref<CarSkinManager> skins;
    engine::Ref<CarUpgradeClass> upgrades;
};

// The resources the scene loads by name: the legacy levels and the car parts.
void registerLegacyResources(engine::World& world);
// Builds the scene in the current world (resources must be registered).
LegacyScene buildLegacyScene(engine::World& world);
// Registers the resources and the scene at build index 2.
void registerLegacyScene(engine::World& world);

}  // namespace content
