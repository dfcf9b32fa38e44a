/*
 * Pauses through UIManager when the application is in the background during a started, unfinished
 * race, and does nothing while the settings panel is already showing.
 */
#include "flow/BackgroundPause.h"

#include "flow/GameManager.h"
#include "flow/UIManager.h"

namespace NewCarController {

void BackgroundPause::onFrame(float) {
    if (!engine::application().inBackground) return;
    UIManager* ui = UIManager::instance.ptr();
    GameManager* race = GameManager::instance.ptr();
    if (!ui || !race || !race->gameStarted || race->gameEnded) return;
    const engine::Object* panel = ui->settingsP.ptr();
    if (panel && !panel->activeInHierarchy()) ui->PauseGame();
}

}  // namespace NewCarController
