#pragma once
// The shop page of the menu: a card for each consumable kind, its pack bought with cash.
#include "platform/engine/world.h"

namespace NewCarController {
class UIManager;
}

namespace content {

// Builds the page, hidden, under `parent`; its counts, cash and the no-cash
// popup are wired into the HUD. Show it with setActive(true); its BACK button
// hides it.
engine::Object& buildShopPage(engine::World& world, engine::Object& parent, NewCarController::UIManager& ui);

}  // namespace content
