#pragma once
// The one way a race starts from the menu page, whichever control asked (a
// finger on the page, a key, a gamepad button): the race starts and its music
// takes over from the menu's.
namespace NewCarController {

class UIManager;

void startRaceFromMenu(UIManager& ui);

}  // namespace NewCarController
