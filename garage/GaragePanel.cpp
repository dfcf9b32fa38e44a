/*
 * Drives the garage screen from the saved unlock counts. Enabling the panel fills the buttons
 * once, refreshes their selection marks, opens the body tab and updates the upgrade bars. The
 * first live panel holds the shared instance until it is destroyed.
 */
#include "garage/GaragePanel.h"

#include <algorithm>

#include "garage/GameData.h"
#include "garage/SkinItem.h"
#include "garage/UpgradesBarIndicator.h"

int unlockedItems(TabSelectType tab) {
    switch (tab) {
        case TabSelectType::CarBody:
            return GameData::GetCarBodyUnlocks();
        case TabSelectType::WheelBody:
            return GameData::GetWheelBodyUnlocks();
        case TabSelectType::SkinTexture:
            return GameData::GetSkinUnlocks();
    }
    // A value outside the enum counts as nothing unlocked.
    return 0;
}

void GaragePanel::onCreate() {
    if (!instance) instance = this;
}

void GaragePanel::onEnable() {
    // Claims the slot again if the panel that held it has since been destroyed.
    if (!instance) instance = this;
    fillButtons();
    // The car unlock changes the worn parts behind the garage's back: mark them afresh.
    updateSelectStatus();
    selectTab(static_cast<int>(TabSelectType::CarBody));
    for (const auto& bar : upgradesBarIndicators) bar->upgradeFillIndicator();
    if (CarRenderer) CarRenderer->setActive(true);
}

void GaragePanel::onDisable() {
    if (CarRenderer) CarRenderer->setActive(false);
}

void GaragePanel::onDestroy() {
    // Only the holder clears the slot, so destroying a second panel leaves the registered one
    // reachable.
    if (instance.ptr() == this) instance = nullptr;
}

void GaragePanel::fillButtons() {
    // Later enables skip the filling, so changes to icons after the first one do not reach the
    // buttons.
    if (dataAssigned) return;
    dataAssigned = true;
    for (TabData& tab : tabData) {
        tab.buttonsView->setActive(true);
        for (std::size_t i = 0; i < tab.selectableSkinButtons.size(); ++i) {
            SkinItem& button = tab.selectableSkinButtons[i].get();
            button.object().setActive(true);
            // Each button needs an icon at the same position, and that position becomes its item
            // id.
            button.assignData(engine::at(tab.icons, i), static_cast<int>(i));
            button.setSelectStatus();
        }
        tab.buttonsView->setActive(false);
    }
}

// Closes every tab before opening the one whose tabType matches, so the order of tabData does not
// matter. An unknown type throws with all tabs closed.
void GaragePanel::selectTab(int tabType) {
    for (TabData& tab : tabData) {
        tab.selectedTab->setActive(false);
        tab.buttonsView->setActive(false);
        for (const auto& button : tab.selectableSkinButtons) button->object().setActive(false);
    }
    auto open = std::find_if(tabData.begin(), tabData.end(),
                             [&](const TabData& tab) { return static_cast<int>(tab.tabType) == tabType; });
    if (open == tabData.end()) throw engine::ContentError("no garage tab of type " + std::to_string(tabType));
    open->selectedTab->setActive(true);
    open->buttonsView->setActive(true);
    // A count past the buttons (a damaged store) shows the buttons there are.
    const int shown = std::min(unlockedItems(open->tabType), static_cast<int>(open->selectableSkinButtons.size()));
    // Unlocks run from item 0 upward: with 8 buttons, a count of 3 shows items 0 to 2, 12 shows
    // all 8, and a negative count shows none.
    for (int i = 0; i < shown; ++i) open->selectableSkinButtons[static_cast<std::size_t>(i)]->object().setActive(true);
}

void GaragePanel::updateSelectStatus() {
    for (TabData& tab : tabData)
        for (const auto& button : tab.selectableSkinButtons) button->setSelectStatus();
}
