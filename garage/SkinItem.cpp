#include "garage/SkinItem.h"

#include "garage/GameData.h"
#include "garage/GaragePanel.h"

int wornId(CarUpgradeType type) {
    switch (type) {
        case CarUpgradeType::CarBody:
            return GameData::GetCurrentCarIndex();
        case CarUpgradeType::Paint:
            return GameData::GetCurrentMaterialIndex();
        case CarUpgradeType::Wheel:
            return GameData::GetCurrentWheelIndex();
        case CarUpgradeType::GroundLight:
            return -1;
    }
    return -1;
}

void SkinItem::assignData(const std::string& icon, int itemId) {
    icon_->sprite = icon;
    id = itemId;
}

void SkinItem::SelectThis() {
    switch (upgradeType) {
        case CarUpgradeType::Wheel:
            GameData::SetCurrentWheelIndex(id);
            break;
        case CarUpgradeType::Paint:
            GameData::SetCurrentMaterialIndex(id);
            break;
        case CarUpgradeType::CarBody:
            GameData::SetCurrentCarIndex(id);
            break;
        case CarUpgradeType::GroundLight:
            break;
    }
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
