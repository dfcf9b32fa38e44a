#pragma once
// The race manager's consumables, every kind of the table alike: the counts
// on the race page, the advert badges, spending a unit on its effect, and the
// unit a rewarded advertisement grants.
#include <vector>

#include "platform/engine.h"
#include "race/ConsumableKinds.h"

namespace NewCarController {

class GameManager;
class PlayerHints;

class Consumables {
public:
    explicit Consumables(GameManager& race);

    // A kind's advert badge on its race-page button.
    engine::Ref<engine::Object>& adIcon(Consumable kind);
    // The counts and badges as the race scene starts.
    void showStocks();
    // The badge shows while the count is 0 or less.
    void showAdBadge(int count, Consumable kind);
    // Once the race runs: a unit goes on its effect, or, with none left, an
    // advertisement is offered for one. A running effect takes nothing.
    void spendOrOffer(Consumable kind);
    // An advertisement's reward: one unit, spent on the effect at once.
    void grantFromAd(Consumable kind);

    // Told of a press with none in stock, to say once how to get more.
    engine::Ref<PlayerHints> hints;

private:
    GameManager& race_;
    std::vector<engine::Ref<engine::Object>> adIcons_;
};

}  // namespace NewCarController
