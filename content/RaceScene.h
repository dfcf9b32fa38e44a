#pragma once
// The race scene for tests and the simulator: the race manager, the HUD, the
// settings panel, touch input, the chase camera, one level and a car on
// every lane of it.
#include <vector>

#include "platform/engine/world.h"

class CameraSplineMover;
class CarSplineMover;
namespace NewCarController {
class GameManager;
class UIManager;
}  // namespace NewCarController

namespace content {

struct RaceScene {
    engine::Ref<NewCarController::GameManager> gameManager;
    engine::Ref<NewCarController::UIManager> ui;
    engine::Ref<CameraSplineMover> camera;
    engine::Ref<engine::Object> level;
    engine::Ref<CarSplineMover> player;
    std::vector<engine::Ref<CarSplineMover>> aiCars;
};

// Spawns the level and one car per lane (the player's on the lane marked for
// it, AI cars on the others), measures every car against the player's lane,
// writes the level number and binds the camera. Loops are raced with looping
// followers. This stands in for the level manager until it exists.
RaceScene setUpRace(engine::World& world, const engine::Template& level, const engine::Template& playerCar,
                    const engine::Template& aiCar, bool loopLanes);

// Builds the whole scene in the current world for a level template.
RaceScene buildRaceScene(engine::World& world, const engine::Template& level, bool loopLanes);

}  // namespace content
