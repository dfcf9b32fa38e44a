#pragma once
// The upgrade screen of the menu: the three upgrade buttons, the showroom car
// beside them and, when a tier is complete, the next car.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"

class UpgradeCarButton;

class UpgradeCarClass : public engine::Component {
public:
    static inline engine::Ref<UpgradeCarClass> instance;

    std::vector<std::string> carIconSprites;  // by body id
    std::vector<engine::Ref<UpgradeCarButton>> upgradeCarButtons;
    engine::Ref<engine::Object> CarRenderer;
    // How many cars the content dresses (bodies, wheels and paints for each id
    // below it); no unlock goes past it, nor past the icons.
    int carsInContent = 0;

    // What the race scene does for the screen: the HUD's cash and popups, and
    // re-dressing the race car and the showroom car. Bound by the scene.
    struct SceneHooks {
        std::function<void()> playNoCashPopup;
        std::function<void(int addedCash)> updateCashTexts;
        std::function<void(const std::string& carIcon)> showNewCarUnlocked;
        std::function<void(int carID, int materialID, int wheelID)> dressPlayerCars;
    };
    SceneHooks scene;

    void RefreshUpgradeButtons();
    const std::string& getNewSprite(int index) const;
    // The cars the unlock chain can reach.
    int carsOffered() const;
    // The screen after car `car` was unlocked and saved: new tier, popup, dressed cars.
    void showUnlockedCar(int car);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
};
