#include "flow/Consumables.h"

#include <string>

#include "flow/GameManager.h"
#include "flow/PlayerHints.h"
#include "flow/UIManager.h"
#include "flow/WidgetWrites.h"
#include "garage/GameData.h"
#include "race/NewCarUserControl.h"

namespace NewCarController {

Consumables::Consumables(GameManager& race) : race_(race), adIcons_(consumableKinds().size()) {}

engine::Ref<engine::Object>& Consumables::adIcon(Consumable kind) {
    return engine::at(adIcons_, static_cast<std::size_t>(kind));
}

void Consumables::showStocks() {
    for (Consumable kind : consumablesInPlay()) {
        const int count = GameData::Get(consumableKind(kind).stock);
        if (UIManager* ui = UIManager::instance.ptr()) writeText(ui->consumable(kind).raceCount, std::to_string(count));
        showAdBadge(count, kind);
    }
}

void Consumables::showAdBadge(int count, Consumable kind) { setShown(adIcon(kind), count <= 0); }

void Consumables::spendOrOffer(Consumable kind) {
    // Before the first drive and after the finish the buttons spend nothing.
    if (!race_.gameStarted || race_.gameEnded) return;
    const ConsumableKind& row = consumableKind(kind);
    const int units = GameData::Get(row.stock);
    NewCarUserControl& car = race_.myPlayerCarControl.get();
    if (row.running(car)) return;

    if (units <= 0) {
        if (auto* hint = hints.ptr()) hint->emptyPackPressed(kind);
        race_.offerRewardedAd([this, kind] { grantFromAd(kind); });
        return;
    }
    // The effect starts before the unit is taken: a failure to start spends nothing.
    UIManager* ui = UIManager::instance.ptr();
    row.start(car, ui ? ui->consumable(kind).timer.ptr() : nullptr);
    GameData::Set(row.stock, units - 1);
    if (ui) writeText(ui->consumable(kind).raceCount, std::to_string(units - 1));
}

void Consumables::grantFromAd(Consumable kind) {
    GameManager::resumeTimeAndAudio();
    const GameData::Key& stock = consumableKind(kind).stock;
    const int units = GameData::Get(stock) + 1;
    GameData::Set(stock, units);
    if (UIManager* ui = UIManager::instance.ptr()) ui->updateBoosts();
    showAdBadge(units, kind);
    spendOrOffer(kind);
}

}  // namespace NewCarController
