#pragma once
// One garage button: a body, a paint or a wheel the player can wear.
#include <string>

#include "garage/CarUpgradeType.h"
#include "platform/engine.h"
#include "platform/engine/ui.h"

class SkinItem : public engine::Component {
public:
    CarUpgradeType upgradeType = CarUpgradeType::CarBody;
    engine::Ref<engine::Image> icon_;
    int id = 0;
    engine::Ref<engine::Object> selectedObjects;    // shown while the car wears this item
    engine::Ref<engine::Object> unSelectedObjects;  // shown otherwise

    void assignData(const std::string& icon, int itemId);
    // Wears the item: saves the choice, moves the mark, re-dresses the cars.
    void SelectThis();
    void setSelectStatus();
    void setSelected();
    void setUnselected();
};

// The saved id of the part a button changes; -1 for a part that has none.
int wornId(CarUpgradeType type);
