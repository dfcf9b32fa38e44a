#include "content/LegacyScene.h"

#include "content/CollisionLayers.h"
#include "content/LegacyCars.h"
#include "content/LegacyHud.h"
#include "content/LegacyLevels.h"
#include "content/generated/CarModels.h"
#include "content/generated/CarParts.h"
#include "content/generated/Paints.h"
#include "flow/InputManager.h"
#include "legacy/CarSkinManager.h"
#include "legacy/CarUpgradeClass.h"
#include "legacy/ClassicKeyboardGamepadInput.h"
#include "legacy/ClassicPause.h"
#include "legacy/GameManager.h"
#include "legacy/GameUIManager.h"
#include "legacy/LevelManager.h"
#include "legacy/MobileControlls.h"
#include "platform/carcontroller.h"
#include "platform/engine/render.h"

namespace content {

namespace {

// Beside the start line, off the road, turned to the chase camera: where the garage shows its car.
constexpr glm::vec3 kShowroom{8.0f, 0.2f, 16.0f};
constexpr float kShowroomYaw = -120.0f;

void buildShowroom(engine::World& world, CarSkinManager& skins) {
    engine::Object& showroom = world.createObject("Showroom");
    showroom.transform().setPosition(kShowroom);
    showroom.transform().setEulerAngles({0.0f, kShowroomYaw, 0.0f});
    // Cars are appended in index order, so with an empty list at the start, entry i of CarScript
    // is display car i. Each one is switched off as soon as it is built, so none is active when
    // the scene is ready.
    for (int i = 0; i < kLegacyCarCount; ++i) {
        RenderCarScript& car = buildLegacyDisplayCar(world, i, showroom);
        car.object().setActive(false);
        skins.CarScript.emplace_back(car);
    }
}

engine::Object& buildCamera(engine::World& world) {
    engine::Object& camera = world.createObject("Main Camera");
    camera.transform().setPosition({0.0f, 4.0f, -8.0f});
    camera.addComponent<engine::Camera>();
    camera.addComponent<carcontrol::ChaseCamera>();
    return camera;
}

}  // namespace

void registerLegacyResources(engine::World& world) {
    registerLegacyLevels(world);
    generated::registerCarParts(world);
}

LegacyScene buildLegacyScene(engine::World& world) {
    LegacyScene scene;
    world.build([&] {
        applyGameLayerCollisions();
        engine::Object& input = world.createObject("Legacy Input");
        auto& steering = input.addComponent<NewCarController::InputManager>();
        auto& keys = input.addComponent<ClassicKeyboardGamepadInput>();
        keys.inputManager = steering;
        auto& touch = input.addComponent<MobileControlls>();
        touch.inputManager = steering;

        engine::Object& managers = world.createObject("Legacy Managers");
        auto& levels = managers.addComponent<LevelManager>();
        levels.myCars = legacyCarTemplates();
        auto& game = managers.addComponent<GameManager>();
        game.mobileControls = touch;
        auto& skins = managers.addComponent<CarSkinManager>();
        skins.CarMaterials = generated::carPaints();
        for (int i = 0; i < generated::kWheelModelCount; ++i) skins.WheelVarients.push_back(generated::tireTemplate(i));
        auto& upgrades = managers.addComponent<CarUpgradeClass>();
        upgrades.cars.cars_ = legacyUpgradeEntries();

        auto& pause = managers.addComponent<ClassicPause>();
        keys.pause = pause;
        GameUIManager& ui = buildLegacyHud(world, game, skins, pause, kLegacyCarCount, generated::kWheelModelCount,
                                           generated::kPaintCount);
        ui.MainCam = buildCamera(world);
        buildShowroom(world, skins);
        scene = {levels, game, ui, skins, upgrades};
    });
    return scene;
}

void registerLegacyScene(engine::World& world) {
    registerLegacyResources(world);
    // The references that buildLegacyScene returns are dropped here; they serve callers that build
    // the scene directly.
    world.addScene(kLegacySceneIndex, [](engine::World& w) { buildLegacyScene(w); });
}

}  // namespace content
