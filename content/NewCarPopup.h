#pragma once
// The popup that shows a newly unlocked car and its name; "GREAT" or a tap
// beside it closes it.
#include "platform/engine/ui.h"
#include "platform/engine/world.h"

namespace NewCarController {
class UIManager;
}

namespace content {

struct NewCarPopup {
    engine::Object* popup = nullptr;
    engine::TextLabel* carName = nullptr;  // written when a car is unlocked
};

// Hangs the popup under `parent` (hidden) and hands it to the HUD as its new-car panel and icon.
NewCarPopup buildNewCarPopup(engine::World& world, engine::Object& parent, NewCarController::UIManager& ui);

}  // namespace content
