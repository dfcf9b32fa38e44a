#pragma once
// The garage of the menu: tabs of the unlocked bodies, wheels and paints, the
// one the car wears marked, and the upgrade bars.
#include <functional>
#include <string>
#include <vector>

#include "garage/CarUpgradeType.h"
#include "platform/engine.h"

class SkinItem;
class UpgradesBarIndicator;

enum class TabSelectType { CarBody = 0, WheelBody = 1, SkinTexture = 2 };

class GaragePanel : public engine::Component {
public:
    struct TabData {
        TabSelectType tabType = TabSelectType::CarBody;
        engine::Ref<engine::Object> selectedTab;  // the header's highlight
        engine::Ref<engine::Object> buttonsView;
        std::vector<engine::Ref<SkinItem>> selectableSkinButtons;  // button i wears item i
        std::vector<std::string> icons;
    };

    static inline engine::Ref<GaragePanel> instance;

    std::vector<TabData> tabData;
    bool dataAssigned = false;
    std::vector<engine::Ref<UpgradesBarIndicator>> upgradesBarIndicators;
    engine::Ref<engine::Object> CarRenderer;
    // Re-dresses the race car and the showroom car with a chosen part; bound by the scene.
    std::function<void(CarUpgradeType, int id)> updateCar;

    void selectTab(int tabType);
    void updateSelectStatus();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void fillButtons();
};

// How many items of a tab's part are unlocked.
int unlockedItems(TabSelectType tab);
