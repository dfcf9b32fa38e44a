#include "legacy/CarSkinManager.h"

#include <string>

#include "garage/GameData.h"
#include "legacy/CarUpgradeClass.h"
#include "legacy/LevelManager.h"
#include "platform/carcontroller.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"

namespace {

const glm::quat kHalfTurn = glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));

void highlightOnly(const std::vector<engine::Ref<engine::Object>>& highlights, int index) {
    for (auto& highlight : highlights)
        if (highlight) highlight->setActive(false);
    engine::at(highlights, static_cast<std::size_t>(index))->setActive(true);
}

void paint(RenderCarScript& car, const engine::MaterialPtr& material) {
    for (auto& mesh : car.CarBodyMeshs) {
        if (!mesh) continue;
        std::vector<engine::MaterialPtr> materials = mesh->materials();
        if (materials.empty()) materials.resize(1);
        materials.front() = material;
        mesh->setMaterials(std::move(materials));
    }
}

}  // namespace

void CarSkinManager::onCreate() { Agent = this; }

void CarSkinManager::onStart() { ChangeCar(GameData::GetCurrentCarIndex()); }

// A saved id the legacy lists do not have (they are shared with the current flow) shows entry 0
// and is told once; the save stays as it is.
int CarSkinManager::saved(int value, std::size_t count, const char* what) {
    if (value >= 0 && static_cast<std::size_t>(value) < count) return value;
    if (warned_.insert(what).second)
        engine::log::warning(std::string("CarSkinManager: no ") + what + " " + std::to_string(value) + ", showing 0");
    return 0;
}

void CarSkinManager::ChangeCar(int asked) {
    const int index = saved(asked, CarScript.size(), "display car");
    for (auto& car : CarScript)
        if (car) car->object().setActive(false);
    engine::at(CarScript, static_cast<std::size_t>(index))->object().setActive(true);
    if (index == asked) GameData::SetCurrentCarIndex(index);
    ChangeWheel(GameData::GetCurrentWheelIndex());
    SelectMaterial(GameData::GetCurrentMaterialIndex());
    if (CarNameText)
        if (CarUpgradeClass* upgrades = CarUpgradeClass::Agent.ptr())
            CarNameText->setText(engine::at(upgrades->cars.cars_, static_cast<std::size_t>(index)).CarName);
    highlightOnly(CarUIHighLights, index);
}

void CarSkinManager::ChangeWheel(int asked) {
    const int index = saved(asked, WheelVarients.size(), "wheel");
    const int c = saved(GameData::GetCurrentCarIndex(), CarScript.size(), "display car");
    RenderCarScript& display = engine::at(CarScript, static_cast<std::size_t>(c)).get();
    for (auto& wheel : instantiatedWheels)
        if (wheel) engine::destroy(*wheel);
    instantiatedWheels.clear();
    const engine::Template& variant = engine::at(WheelVarients, static_cast<std::size_t>(index));
    for (std::size_t i = 0; i < 4 && i < display.CarTyrePlacements.size(); ++i) {
        const engine::Transform& place = display.CarTyrePlacements[i]->transform();
        engine::Object& wheel = world().spawn(variant, place.position(), place.rotation());
        wheel.transform().setParent(&display.transform(), true);
        if (wheel.transform().localPosition().x < 0.0f) wheel.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
        instantiatedWheels.emplace_back(wheel);
    }
    if (index == asked) GameData::SetCurrentWheelIndex(index);
    if (CarUpgradeClass* upgrades = CarUpgradeClass::Agent.ptr()) upgrades->currentCar = c;
    highlightOnly(WheelUIHighLights, index);
}

void CarSkinManager::SelectMaterial(int asked) {
    const int index = saved(asked, CarMaterials.size(), "paint");
    const engine::MaterialPtr& material = engine::at(CarMaterials, static_cast<std::size_t>(index));
    if (index == asked) GameData::SetCurrentMaterialIndex(index);
    for (auto& display : CarScript)
        if (display) paint(*display, material);
    for (auto& car : AllCarsInGame) {
        if (!car) continue;
        auto* physics = car->getComponent<carcontrol::PhysicsCar>();
        auto* look = car->getComponent<RenderCarScript>();
        if (physics && physics->isPlayer && look) paint(*look, material);
    }
}

void CarSkinManager::ChangeAllTyres() {
    LevelManager& levels = LevelManager::Agent.get();
    AllCarsInGame = levels.LevelCars;
    const int wheels = static_cast<int>(WheelVarients.size());
    for (auto& ref : AllCarsInGame) {
        engine::Object& car = ref.get();
        const bool player =
            car.getComponent<carcontrol::PhysicsCar>() && car.getComponent<carcontrol::PhysicsCar>()->isPlayer;
        // The last two wheels are the player's alone; with fewer than three there is only wheel 0 for the AI.
        const int w = player ? saved(GameData::GetCurrentWheelIndex(), WheelVarients.size(), "wheel")
                             : (wheels >= 3 ? engine::random().range(0, wheels - 2) : 0);
        RenderCarScript& look = engine::require(car.getComponent<RenderCarScript>(), "RenderCarScript on a car");
        for (auto& place : look.CarTyrePlacements)
            if (place && place->transform().childCount() > 0) engine::destroy(place->transform().child(0).object());
        const engine::Template& variant = engine::at(WheelVarients, static_cast<std::size_t>(w));
        for (auto& place : look.CarTyrePlacements) {
            engine::Transform& at = place->transform();
            engine::Object& wheel = world().spawn(variant, at.position(), at.rotation());
            engine::Transform* pivot = at.parent();
            wheel.transform().setParent(pivot, true);
            if (pivot && pivot->localPosition().x < 0.0f) wheel.transform().setLocalRotation(kHalfTurn);
        }
    }
}
