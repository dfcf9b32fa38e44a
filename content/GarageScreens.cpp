#include "content/GarageScreens.h"

#include <memory>
#include <string>

#include "content/CarCatalogue.h"
#include "content/GaragePage.h"
#include "content/NewCarPopup.h"
#include "content/Showroom.h"
#include "content/UpgradesPage.h"
#include "content/generated/CarModels.h"
#include "content/generated/GarageIcons.h"
#include "flow/LevelManager.h"
#include "flow/UIManager.h"
#include "garage/CarSkinObject.h"
#include "garage/GameData.h"
#include "garage/GaragePanel.h"
#include "garage/UpgradeCarClass.h"
#include "presentation/ShowAlong.h"

namespace content {

using NewCarController::LevelManager;
using NewCarController::UIManager;

GarageScreens buildGarageScreens(engine::World& world, RaceHud& hud, LevelManager& levelManager) {
    generated::registerGarageIcons();
    const Showroom showroom = buildShowroom(world);
    levelManager.UICarSkinObject = showroom.car;

    // The showroom follows whichever of the menu's row and the two pages is up; a
    // page opens after the row hides and closes before it shows again.
    engine::Object& row = *hud.menuButtons.row;
    row.addComponent<ShowAlong>().target = showroom.root;
    engine::Ref<engine::Object> rowRef = row;
    // A page's back action is made before the page, so both actions reach it through a slot filled after.
    using PageSlot = std::shared_ptr<engine::Ref<engine::Object>>;
    const auto open = [rowRef](PageSlot page) {
        return [rowRef, page] {
            rowRef->setActive(false);
            (*page)->setActive(true);
        };
    };
    const auto close = [rowRef](PageSlot page) {
        return [rowRef, page] {
            (*page)->setActive(false);
            rowRef->setActive(true);
        };
    };
    auto upgradesRef = std::make_shared<engine::Ref<engine::Object>>();
    auto garageRef = std::make_shared<engine::Ref<engine::Object>>();

    const UpgradesPage upgrades = buildUpgradesPage(world, *hud.menuPage, *showroom.root, close(upgradesRef));
    *upgradesRef = upgrades.page;
    engine::Ref<UIManager> ui = hud.ui;
    UpgradeCarClass::SceneHooks& scene = upgrades.screen->scene;
    scene.playNoCashPopup = [ui] { ui->PlayNoCashPopupAnim(); };
    scene.updateCashTexts = [ui](int added) { ui->updateCashTexts(added); };
    auto popupName = std::make_shared<engine::Ref<engine::TextLabel>>();
    scene.showNewCarUnlocked = [ui, popupName](const std::string& icon) {
        ui->newCarUnlockedUI->setActive(true);
        ui->newCarIconImage->sprite = icon;
        // The icon names its body: the popup says which car it is.
        for (int id = 0; id < generated::kCarModelCount; ++id)
            if (generated::carIconSprite(id) == icon && *popupName)
                (*popupName)->setText(std::string(carEntry(id).name));
    };
    scene.dressPlayerCars = [](int body, int paint, int wheel) {
        LevelManager& level = LevelManager::instance.get();
        level.currentMainCarSkinObject->updateCar(body, paint, wheel);
        level.UICarSkinObject->updateCar(body, paint, wheel);
    };

    const GaragePage garage = buildGaragePage(world, *hud.menuPage, *showroom.root, close(garageRef));
    *garageRef = garage.page;
    engine::Ref<engine::TextLabel> carName = *garage.carName;
    const auto describe = [carName](int body) {
        const CarEntry& car = carEntry(body);
        carName->setText(std::string(car.name) + ": " + std::string(car.description));
    };
    describe(GameData::GetCurrentCarIndex());
    garage.panel->updateCar = [describe](CarUpgradeType type, int id) {
        LevelManager::instance->UpdateCar(type, id);
        if (type == CarUpgradeType::CarBody) describe(id);
    };

    addRowButton(world, hud.menuButtons, "Upgrades", generated::kUpgradeBadgeSprite, "UPGRADES", open(upgradesRef));
    addRowButton(world, hud.menuButtons, "Garage", "garage", "GARAGE", open(garageRef));

    // Over the pages and panels of the HUD built so far.
    const NewCarPopup popup = buildNewCarPopup(world, *hud.root, *hud.ui);
    *popupName = *popup.carName;
    return {upgrades.page, garage.page, popup.popup};
}

}  // namespace content
