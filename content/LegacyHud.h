#pragma once
// The legacy flow's interface: main menu, gameplay, level finish, settings,
// store and garage panels, the pause panel and the cash panel, wired into its
// managers.
#include "platform/engine/world.h"

class GameUIManager;
class GameManager;
class CarSkinManager;
class ClassicPause;

namespace content {

constexpr int kLegacyCoins = 8;

GameUIManager& buildLegacyHud(engine::World& world, GameManager& game, CarSkinManager& skins, ClassicPause& pause,
                              int carCount, int wheelCount, int paintCount);

}  // namespace content
