#pragma once
// One item of the shop: a button that buys a pack of a consumable (nitro
// boosts, shields, ...) for cash, or (the cash item) adds cash.
#include <string>

#include "platform/engine.h"
#include "platform/engine/ui.h"
#include "race/ConsumableKinds.h"

namespace NewCarController {

class ShopButton : public engine::Component {
public:
    engine::Ref<engine::TextLabel> rewardText;
    engine::Ref<engine::TextLabel> priceText;  // rich text: the icon tag, then the price
    int reward = 0;
    int price = 0;
    std::string cashIcon;

    void BuyShields();
    void BuyNitros();
    // Buys `reward` units of the kind for `price` cash.
    void Buy(Consumable kind);
    void BuyCash();
    // Shows the reward and the price as charged.
    void SetData();
};

}  // namespace NewCarController
