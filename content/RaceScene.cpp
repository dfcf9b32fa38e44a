#include "content/RaceScene.h"

#include <string>

#include "content/CarTemplates.h"
#include "content/RaceHud.h"
#include "content/Sounds.h"
#include "flow/GameManager.h"
#include "flow/InputManager.h"
#include "flow/SplineIdentifier.h"
#include "flow/UIManager.h"
#include "garage/GameData.h"
#include "garage/SettingsPanel.h"
#include "platform/engine/audio.h"
#include "platform/engine/particles.h"
#include "platform/engine/render.h"
#include "platform/splines.h"
#include "presentation/CameraSplineMover.h"
#include "presentation/PlayerEngineSound.h"
#include "race/CarSplineMover.h"

namespace content {

namespace {

CameraSplineMover& buildCamera(engine::World& world) {
    engine::Object& rig = world.createObject("Camera Rig");
    auto& mover = rig.addComponent<CameraSplineMover>();
    mover.finalHeight = 12.0f;
    mover.finalCamSpeed = 1.5f;
    // The view sits behind and above the car the rig chases.
    engine::Object& view = world.createObject("Main Camera", &rig.transform());
    view.transform().setLocalPosition({0.0f, 4.5f, -9.0f});
    view.transform().setLocalEulerAngles({15.0f, 0.0f, 0.0f});
    view.addComponent<engine::Camera>();
    engine::Object& streaks = world.createObject("Speed Streaks", &view.transform());
    streaks.transform().setLocalPosition({0.0f, 0.0f, 12.0f});
    auto& particles = streaks.addComponent<engine::ParticleSystem>();
    particles.setRateOverTime(0.0f);
    particles.startLifetime = {0.3f, 0.5f};
    particles.startSpeed = {-30.0f, -20.0f};
    // Fine, faint specks spread over the view rushing past it, not blobs in front of the car.
    particles.startSize = {0.04f, 0.1f};
    particles.startColor = {1.0f, 1.0f, 1.0f, 0.6f};
    particles.coneAngle = 70.0f;
    particles.setCapacity(64);
    mover.particleCameraSpeed = particles;
    return mover;
}

void buildSettingsPanel(engine::World& world) {
    engine::Object& object = world.createObject("Settings Panel");
    auto& panel = object.addComponent<SettingsPanel>();
    panel.buttonSFXAS = object.addComponent<engine::AudioSource>();
    loadSoundClips(panel);
}

}  // namespace

RaceScene setUpRace(engine::World& world, const engine::Template& level, const engine::Template& playerCar,
                    const engine::Template& aiCar, bool loopLanes) {
    RaceScene scene;
    scene.level = world.spawn(level);

    TrackSpline* playerLane = nullptr;
    std::vector<TrackProjector*> projectors;
    for (SplineIdentifier* lane : world.findAll<SplineIdentifier>()) {
        auto& spline = engine::require(lane->getComponent<TrackSpline>(), "TrackSpline on a lane");
        engine::Object& car = world.spawn(lane->isPlayer ? playerCar : aiCar);
        auto& follower = engine::require(car.getComponent<TrackFollower>(), "TrackFollower on a car");
        follower.spline = spline;
        if (loopLanes) follower.wrapMode = TrackWrapMode::Loop;
        follower.setPercent(0.0);
        projectors.push_back(&engine::require(car.getComponent<TrackProjector>(), "TrackProjector on a car"));
        // The body drops onto the road from a unit above it.
        engine::Transform& body = car.transform().child(0);
        body.setLocalPosition(body.localPosition() + glm::vec3(0.0f, 1.0f, 0.0f));

        auto& mover = engine::require(car.getComponent<CarSplineMover>(), "CarSplineMover on a car");
        if (lane->isPlayer) {
            playerLane = &spline;
            scene.player = mover;
        } else {
            scene.aiCars.emplace_back(mover);
        }
    }
    // Every car measures its progress on the player's lane, so the values compare.
    for (TrackProjector* projector : projectors) projector->spline = playerLane;

    const std::string levelText = "LEVEL " + std::to_string(GameData::GetCurrentLevelIndex() + 1);
    // Found in the scene rather than through UIManager::instance: inside a scene load the HUD's
    // onCreate (which sets the instance) runs only once the whole scene is built.
    if (auto* ui = world.findFirst<NewCarController::UIManager>()) {
        if (ui->currentLevelIndicator) ui->currentLevelIndicator->setText(levelText);
        if (ui->menuLevelIndicator) ui->menuLevelIndicator->setText(levelText);
    }
    if (auto* camera = world.findFirst<CameraSplineMover>()) {
        camera->loadPlayerInCamera();
        scene.camera = camera;
    }
    return scene;
}

RaceScene buildRaceScene(engine::World& world, const engine::Template& level, bool loopLanes) {
    engine::Ref<NewCarController::GameManager> gameManager;
    engine::Ref<NewCarController::UIManager> ui;
    registerCarResources(world);
    world.build([&] {
        world.createObject("Race Input").addComponent<NewCarController::InputManager>();
        engine::Object& managers = world.createObject("Race Manager");
        auto& manager = managers.addComponent<NewCarController::GameManager>();
        managers.addComponent<PlayerEngineSound>();
        manager.ppProfile = std::make_shared<engine::PostProcessProfile>();
        engine::render().postProcessProfile = manager.ppProfile;
        ui = buildRaceHud(world, manager);
        gameManager = manager;
        buildSettingsPanel(world);
        buildCamera(world);
    });
    // The level and its cars come after the partners have woken, and before anyone's first frame.
    RaceScene scene = setUpRace(world, level, playerCarTemplate(), aiCarTemplate(), loopLanes);
    scene.gameManager = gameManager;
    scene.ui = ui;
    return scene;
}

}  // namespace content
