#pragma once
// Picks a graphics quality from the device's memory on the first launch; from
// then on the player's saved choice holds. Runs before the settings panel
// starts, whose start would otherwise save the default first.
#include "garage/SettingsPanel.h"
#include "platform/engine.h"

class RAMCheck : public engine::Component {
public:
    int lowSpecThreshold = 4;     // gigabytes, upper bound of the low class
    int mediumSpecThreshold = 6;  // gigabytes, upper bound of the medium class
    bool isVerylow = false;
    engine::Ref<SettingsPanel> SP;

    // Classifies a memory size and applies its quality through the panel.
    void CheckMemory(int megabytes);

    int order() const override { return kOrder; }
    static constexpr int kOrder = -10;  // before SettingsPanel (0)
    void onStart() override;
};
