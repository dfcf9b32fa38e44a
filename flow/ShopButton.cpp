#include "flow/ShopButton.h"

#include "flow/GameManager.h"
#include "flow/UIManager.h"
#include "garage/GameData.h"
#include "garage/SavedNumbers.h"

namespace NewCarController {

void ShopButton::BuyNitros() { Buy(Consumable::Nitro); }
void ShopButton::BuyShields() { Buy(Consumable::Shield); }

// The count is given before the cash is taken, both in one store batch, so a
// purchase is saved whole or not at all.
void ShopButton::Buy(Consumable kind) {
    const int cash = GameData::GetCurrentCash();
    engine::log::debug("cash " + std::to_string(cash) + " prize" + std::to_string(price));
    UIManager& ui = UIManager::instance.get();
    if (cash < price) {
        ui.PlayNoCashPopupAnim();
        return;
    }
    const GameData::Key& stock = consumableKind(kind).stock;
    int count = 0;
    GameData::Batch([&] {
        count = saturatingAdd(GameData::Get(stock), reward);
        GameData::Set(stock, count);
        ui.updateCashTexts(-price);
    });
    ui.updateBoosts();
    if (auto* race = GameManager::instance.ptr()) race->CheckToActivateAdIcon(count, kind);
}

void ShopButton::BuyCash() { UIManager::instance->updateCashTexts(reward); }

void ShopButton::SetData() {
    rewardText->setText(std::to_string(reward));
    priceText->setText(cashIcon + std::to_string(price));
}

}  // namespace NewCarController
