#include "garage/SkinItem.h"

#include "garage/GameData.h"
#include "garage/GaragePanel.h"

int wornId(CarUpgradeType type) {
    const GameData::Key* key = wornPartKey(type);
    return key ? GameData::Get(*key) : -1;
}

void SkinItem::assignData(const std::string& icon, int itemId) {
    icon_->sprite = icon;
    id = itemId;
}

void SkinItem::SelectThis() {
    if (const GameData::Key* key = wornPartKey(upgradeType)) GameData::Set(*key, id);
    GaragePanel& panel = GaragePanel::instance.get();
    panel.updateSelectStatus();
    if (panel.updateCar) panel.updateCar(upgradeType, id);
}

void SkinItem::setSelectStatus() {
    if (wornId(upgradeType) == id)
        setSelected();
    else
        setUnselected();
}

void SkinItem::setSelected() {
    selectedObjects->setActive(true);
    unSelectedObjects->setActive(false);
}

void SkinItem::setUnselected() {
    selectedObjects->setActive(false);
    unSelectedObjects->setActive(true);
}
