#pragma once
// The popup that shows a newly unlocked car; "GREAT" or a tap beside it closes it.
#include "platform/engine/world.h"

namespace NewCarController {
class UIManager;
}

namespace content {

// Hangs the popup under `parent` (hidden) and hands it to the HUD as its new-car panel and icon.
engine::Object& buildNewCarPopup(engine::World& world, engine::Object& parent, NewCarController::UIManager& ui);

}  // namespace content
