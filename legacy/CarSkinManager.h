#pragma once
// The legacy garage: one display car at a time, its wheels and paint, and
// the race cars' wheels and paint.
#include <set>
#include <string>
#include <vector>

#include "legacy/LegacyRules.h"
#include "legacy/RenderCarScript.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"
#include "platform/engine/world.h"

class CarSkinManager : public engine::Component {
public:
    static inline engine::Ref<CarSkinManager> Agent;

    std::vector<engine::MaterialPtr> CarMaterials;        // by paint index
    std::vector<engine::Ref<RenderCarScript>> CarScript;  // the display cars, by car index
    std::vector<engine::Template> WheelVarients;          // by wheel index
    engine::Ref<engine::TextLabel> CarNameText;
    std::vector<engine::Ref<engine::Object>> CarUIHighLights;
    std::vector<engine::Ref<engine::Object>> WheelUIHighLights;
    std::vector<engine::Ref<engine::Object>> AllCarsInGame;

    int order() const override { return legacy_rules::order::CarSkinManager; }
    void onCreate() override;
    void onStart() override;

    void ChangeCar(int index);
    void ChangeWheel(int index);
    void SelectMaterial(int index);
    void ChangeAllTyres();

private:
    int saved(int value, std::size_t count, const char* what);
    std::vector<engine::Ref<engine::Object>> instantiatedWheels;
    std::set<std::string> warned_;
};
