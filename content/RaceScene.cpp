#include "content/RaceScene.h"

#include <vector>

#include "content/CarTemplates.h"
#include "content/CollisionLayers.h"
#include "content/GarageScreens.h"
#include "content/LegacyScene.h"
#include "content/RaceHud.h"
#include "content/SettingsPage.h"
#include "content/ShopPage.h"
#include "content/Sounds.h"
#include "content/Widgets.h"
#include "flow/BackgroundPause.h"
#include "flow/GameManager.h"
#include "flow/InputManager.h"
#include "flow/KeyboardGamepadInput.h"
#include "flow/LevelManager.h"
#include "flow/RaceRecording.h"
#include "flow/ReplayBadge.h"
#include "flow/UIManager.h"
#include "platform/engine/audio.h"
#include "platform/engine/particles.h"
#include "platform/engine/render.h"
#include "presentation/CameraSplineMover.h"
#include "presentation/FPSDisplay.h"
#include "presentation/GhostCar.h"
#include "presentation/PlayerEngineSound.h"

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
    // The showroom's layer belongs to the showroom camera alone.
    view.addComponent<engine::Camera>().cullingMask =
        engine::layers::Everything & ~engine::layers::mask(engine::layers::Car);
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

void showOnPress(engine::World& world, ButtonRow& row, const std::string& name, const std::string& sprite,
                 const std::string& caption, engine::Object& page) {
    engine::Ref<engine::Object> shown = page;
    addRowButton(world, row, name, sprite, caption, [shown] { shown->setActive(true); });
}

// The shop and the settings hang from the menu page (settings from the pause panel too);
// keys and a gamepad drive beside touch, except while one of the overlays is up.
void buildMenus(engine::World& world, RaceHud& hud, std::vector<engine::Ref<engine::Object>> overlays) {
    // The settings' own object is live from the scene's start, even while its page is hidden:
    // it applies the saved settings and fills the sound bank.
    const Settings settings = buildSettings(world, *hud.root);
    engine::Object& shop = buildShopPage(world, *hud.root, *hud.ui);
    showOnPress(world, hud.menuButtons, "Shop", "cash", "SHOP", shop);
    showOnPress(world, hud.menuButtons, "Settings", "settings", "SETTINGS", *settings.page);
    showOnPress(world, hud.pauseButtons, "Pause Settings", "settings", "SETTINGS", *settings.page);
    addRowButton(world, hud.menuButtons, "Classic", "play", "CLASSIC", [] { engine::loadScene(kLegacySceneIndex); });
    // A browser page cannot close itself: there is no QUIT to press.
    if (engine::application().canQuit)
        addRowButton(world, hud.menuButtons, "Quit", "home", "QUIT", [] { engine::application().quit(); });

    auto& keys = world.createObject("Keys And Gamepad").addComponent<NewCarController::KeyboardGamepadInput>();
    overlays.insert(overlays.end(), {shop, *settings.page});
    keys.menuOverlays = std::move(overlays);
    world.createObject("Background Pause").addComponent<NewCarController::BackgroundPause>();
}

void buildFrameRateLabel(engine::World& world, engine::Object& canvas) {
    engine::TextLabel& text =
        widgets::styled(widgets::label(world, "Frame Rate", canvas, {0.08f, 0.97f}, ""), 36.0f, widgets::kInk);
    world.createObject("Frame Rate Display").addComponent<FPSDisplay>().fpsText = text;
}

// Top left, under the level: the race page's corners below hold buttons.
void buildReplayBadge(engine::World& world, engine::Object& canvas) {
    constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
    engine::Object& badge = widgets::pinned(widgets::node(world, "Replay Badge", canvas, kTopLeft, {360.0f, 84.0f}),
                                            kTopLeft, {190.0f, -250.0f});
    widgets::backing(world, "Replay Backing", badge, "pill").color = {0.75f, 0.1f, 0.12f, 0.9f};
    engine::TextLabel& text =
        widgets::styled(widgets::label(world, "Replay Text", badge, {0.5f, 0.5f}), 40.0f, widgets::kGold);
    auto& shows = world.createObject("Replay Display").addComponent<NewCarController::ReplayBadge>();
    shows.badge = badge;
    shows.text = text;
    badge.setActive(false);
}

}  // namespace

RaceScene buildRaceScene(engine::World& world, std::vector<engine::Template> levels, const RaceSceneOptions& options) {
    RaceScene scene;
    registerCarResources(world);
    world.build([&] {
        applyGameLayerCollisions();
        auto& input = world.createObject("Race Input").addComponent<NewCarController::InputManager>();
        engine::Object& managers = world.createObject("Race Manager");
        auto& manager = managers.addComponent<NewCarController::GameManager>();
        managers.addComponent<PlayerEngineSound>();
        manager.ppProfile = std::make_shared<engine::PostProcessProfile>();
        engine::render().postProcessProfile = manager.ppProfile;
        scene.gameManager = manager;

        RaceHud hud = buildRaceHud(world, manager);
        scene.ui = hud.ui;
        if (options.showFrameRate) buildFrameRateLabel(world, *hud.canvas);
        buildReplayBadge(world, *hud.canvas);
        CameraSplineMover& camera = buildCamera(world);
        scene.camera = camera;

        auto& levelManager = world.createObject("Level Manager").addComponent<NewCarController::LevelManager>();
        levelManager.levels = std::move(levels);
        levelManager.CSM = camera;
        scene.levelManager = levelManager;
        // The showroom camera is made after the race camera, so it draws over it.
        const GarageScreens garage = buildGarageScreens(world, hud, levelManager);
        buildMenus(world, hud, {garage.upgradesPage, garage.garagePage, garage.newCarPopup});
        // The cars the level manager spawns talk to these, not to looked-up instances.
        const RacePartners partners{manager, input, *hud.ui};
        levelManager.PlayerCars = {playerCarTemplate(partners)};
        levelManager.AICars = aiCarTemplates(partners);
        auto& recording = world.createObject("Race Recording").addComponent<NewCarController::RaceRecording>();
        world.createObject("Ghost Car").addComponent<GhostCar>().raceTimeline = recording;
    });
    return scene;
}

}  // namespace content
