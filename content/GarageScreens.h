#pragma once
// The menu's garage side: the showroom car, the upgrade and garage pages
// opened from the menu's row of buttons, and the new-car popup, bound to the
// HUD and the level manager.
#include "content/RaceHud.h"
#include "platform/engine/world.h"

namespace NewCarController {
class LevelManager;
}

namespace content {

struct GarageScreens {
    engine::Object* upgradesPage = nullptr;
    engine::Object* garagePage = nullptr;
    engine::Object* newCarPopup = nullptr;
};

// Their buttons take the menu row's next slots.
GarageScreens buildGarageScreens(engine::World& world, RaceHud& hud, NewCarController::LevelManager& levelManager);

}  // namespace content
