#pragma once
// The race scene's interface: menu page, race page, cash panel with its
// coins, finish panel and pause panel, wired into a UIManager.
#include "platform/engine/world.h"

namespace NewCarController {
class GameManager;
class UIManager;
}  // namespace NewCarController

namespace content {

// Builds the canvas and a UIManager holding its widgets; the advert badges go to the race manager.
NewCarController::UIManager& buildRaceHud(engine::World& world, NewCarController::GameManager& gameManager);

constexpr int kRewardCoins = 8;

}  // namespace content
