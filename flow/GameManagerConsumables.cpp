// Interim: the race manager's consumable buttons without the advertisement
// offer, until the race flow's own version replaces this file.
#include "flow/GameManager.h"
#include "flow/UIManager.h"
#include "garage/GameData.h"
#include "race/NewCarUserControl.h"

namespace NewCarController {

void GameManager::activateBoost() {
    NewCarUserControl& control = myPlayerCarControl.get();
    const int nitro = GameData::GetCurrentNitroBoosts();
    if (!gameStarted || control.isInBoost || nitro <= 0) return;
    GameData::SetCurrentNitroBoosts(nitro - 1);
    if (auto* ui = UIManager::instance.ptr()) ui->updateBoosts();
    control.activateBoost();
}

void GameManager::activateShield() {
    NewCarUserControl& control = myPlayerCarControl.get();
    const int shields = GameData::GetCurrentShields();
    if (!gameStarted || control.isInShield || shields <= 0) return;
    GameData::SetCurrentShields(shields - 1);
    if (auto* ui = UIManager::instance.ptr()) ui->updateBoosts();
    control.activateShield(false);
}

}  // namespace NewCarController
