#pragma once
// The race scene's interface: menu page, race page, cash panel with its
// coins, finish panel, pause panel and the no-cash popup, wired into a
// UIManager and the race manager's controls.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/ui.h"
#include "platform/engine/world.h"

namespace NewCarController {
class GameManager;
class UIManager;
}  // namespace NewCarController

namespace content {

constexpr int kRewardCoins = 8;

// A row of buttons that pages further off hang from (the menu's shop,
// garage, ..., the pause panel's settings): centred, a fixed step apart,
// spread again as each button joins. Lives while the scene is built.
struct ButtonRow {
    engine::Object* row = nullptr;
    float step = 200.0f;  // between button centres
    std::vector<engine::Widget*> buttons;
};

struct RaceHud {
    NewCarController::UIManager* ui = nullptr;
    engine::Object* canvas = nullptr;  // the scene's interface canvas
    engine::Object* root = nullptr;    // the HUD, holding every page
    engine::Object* menuPage = nullptr;
    engine::Object* pausePanel = nullptr;
    ButtonRow menuButtons;
    ButtonRow pauseButtons;
};

// Builds the canvas and a UIManager holding its widgets; the advert badges
// and the controls go to the race manager.
RaceHud buildRaceHud(engine::World& world, NewCarController::GameManager& gameManager);

// Adds an icon button with a caption at the row's end.
engine::Object& addRowButton(engine::World& world, ButtonRow& row, const std::string& name, const std::string& sprite,
                             const std::string& caption, std::function<void()> onClick);

}  // namespace content
