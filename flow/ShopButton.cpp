#include "flow/ShopButton.h"

#include "flow/GameManager.h"
#include "flow/UIManager.h"
#include "garage/GameData.h"

namespace NewCarController {

void ShopButton::BuyNitros() { buy(Consumable::Nitro); }
void ShopButton::BuyShields() { buy(Consumable::Shield); }

// The count is given before the cash is taken, both in one store batch, so a
// purchase is saved whole or not at all.
void ShopButton::buy(Consumable item) {
    const int cash = GameData::GetCurrentCash();
    engine::log::debug("cash " + std::to_string(cash) + " prize" + std::to_string(price));
    UIManager& ui = UIManager::instance.get();
    if (cash < price) {
        ui.PlayNoCashPopupAnim();
        return;
    }
    const bool isNitro = item == Consumable::Nitro;
    int count = 0;
    GameData::Batch([&] {
        count = (isNitro ? GameData::GetCurrentNitroBoosts() : GameData::GetCurrentShields()) + reward;
        if (isNitro)
            GameData::SetCurrentNitroBoosts(count);
        else
            GameData::SetCurrentShields(count);
        ui.updateCashTexts(-price);
    });
    ui.updateBoosts();
    if (auto* race = GameManager::instance.ptr()) race->CheckToActivateAdIcon(count, isNitro);
}

void ShopButton::BuyCash() { UIManager::instance->updateCashTexts(reward); }

void ShopButton::SetData() {
    rewardText->setText(std::to_string(reward));
    priceText->setText(cashIcon + std::to_string(price));
}

}  // namespace NewCarController
