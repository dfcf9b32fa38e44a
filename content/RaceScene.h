#pragma once
// The race scene: the race manager, the level manager with the levels in play
// order and the car templates, the HUD, the settings panel, touch input, the
// music and the chase camera. The level and its cars are spawned by the level
// manager when the scene starts, for the saved level index.
#include <vector>

#include "platform/engine/world.h"

class CameraSplineMover;
namespace NewCarController {
class GameManager;
class LevelManager;
class UIManager;
}  // namespace NewCarController

namespace content {

struct RaceSceneOptions {
    bool showFrameRate = false;  // the "FPS: 60" label, for testers
};

struct RaceScene {
    engine::Ref<NewCarController::GameManager> gameManager;
    engine::Ref<NewCarController::LevelManager> levelManager;
    engine::Ref<NewCarController::UIManager> ui;
    engine::Ref<CameraSplineMover> camera;
};

// Builds the whole scene in the current world; `levels` in play order.
RaceScene buildRaceScene(engine::World& world, std::vector<engine::Template> levels,
                         const RaceSceneOptions& options = {});

}  // namespace content
