/*
 * Loads the level for the saved index and puts the player's car and one AI car on it. loadLevel
 * spawns the level and keeps its LevelPrefab, from which SpawnCars takes the spline, road width
 * and spawn points. SpawnCars can be called again, as the main menu does; it then replaces both
 * cars and passes the new ones to the UI, the chase camera, the garage and the upgrades.
 */
#include "legacy/LevelManager.h"

#include <utility>

#include "garage/GameData.h"
#include "legacy/CarManager.h"
#include "legacy/CarSkinManager.h"
#include "legacy/CarUpgradeClass.h"
#include "legacy/GameManager.h"
#include "legacy/GameUIManager.h"
#include "platform/carcontroller.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/render.h"
#include "presentation/CameraSplineMover.h"

namespace {

// Looks the controls up on each call, so a car holding this function does not depend on controls
// that existed when it was spawned. Without a manager or controls it returns a default input.
carcontrol::DriveInput touchInput() {
    GameManager* manager = GameManager::instance.ptr();
    MobileControlls* controls = manager ? manager->mobileControls.ptr() : nullptr;
    if (!controls) return {};
    return {controls->inputYVal, controls->inputXVal};
}

}  // namespace

void LevelManager::onStart() {
    // Set before loadLevel because SpawnCars ends in CarUpgradeClass, which reaches the new car
    // through this Agent.
    Agent = this;
    loadLevel(GameData::GetCurrentLevelIndex());
    // The current flow's camera rig, where a scene has one; the chase camera follows the car either way.
    if (auto* rig = world().findFirst<CameraSplineMover>())
        rig->loadPlayerInCamera();
    else
        engine::log::debug("LevelManager: no spline camera rig in this scene");
}

// Counts from "Levels/Level 1" up to the first missing number, so levels after a gap are not
// found. With three levels, index 7 gives 7 % 3 = 1 and "Levels/Level 2"; adding count before the
// second modulo turns index -1 into 2, "Levels/Level 3". With no levels the index passes through
// unwrapped.
std::string LevelManager::levelResource(const engine::World& world, int levelIndex) {
    int count = 0;
    while (world.resource(legacy_rules::kLevelResourcePrefix + std::to_string(count + 1))) ++count;
    // The saved index is shared with the current flow, which raises it without bound.
    const int wrapped = count > 0 ? ((levelIndex % count) + count) % count : levelIndex;
    return legacy_rules::kLevelResourcePrefix + std::to_string(wrapped + 1);
}

void LevelManager::loadLevel(int levelIndex) {
    const std::string name = levelResource(world(), levelIndex);
    const engine::Template& level = engine::require(world().resource(name), ("level " + name).c_str());
    engine::Object& spawned = world().spawn(level);
    // Has to be in place before SpawnCars, which reads the level through it.
    levelPrefabComp = engine::require(spawned.getComponent<LevelPrefab>(), "LevelPrefab on a level");
    SpawnCars();
}

int LevelManager::playerCarIndex() {
    const int saved = GameData::GetCurrentCarIndex();
    if (saved >= 0 && saved < static_cast<int>(myCars.size())) return saved;
    // The current flow's garage stores ids this list may not have: race the first car, keep the save.
    if (!std::exchange(warnedCarIndex_, true))
        engine::log::warning("LevelManager: no legacy car " + std::to_string(saved) + ", racing car 0");
    return 0;
}

engine::Object& LevelManager::spawnCar(int index) {
    return world().spawn(engine::at(myCars, static_cast<std::size_t>(index)));
}

void LevelManager::SpawnCars() {
    if (CurrentCar) {
        // The old cars stay in the scene until the end of the frame, which is why
        // loadCarControllers filters them out.
        engine::destroy(*CurrentCar);
        if (AICar) engine::destroy(*AICar);
    }
    LevelCars.clear();
    if (myCars.empty()) throw engine::ContentError("LevelManager has no car templates");

    // The upper bound of range is exclusive: four templates give range(0, 3), so the AI gets 0, 1
    // or 2. The AI may get the same template as the player.
    const int templates = static_cast<int>(myCars.size());
    // The last template is never the AI's; with one template there is only template 0.
    const int aiIndex = templates >= 2 ? engine::random().range(0, templates - 1) : 0;
    engine::Object& player = spawnCar(playerCarIndex());
    engine::Object& ai = spawnCar(aiIndex);
    CurrentCar = player;
    AICar = ai;

    GameUIManager* ui = GameUIManager::Agent.ptr();
    if (ui) {
        ui->CurrentCar = player;
        ui->AICar = ai;
    }
    // The player must be added first, because the position in LevelCars also picks the spawn
    // point: 0 for the player, 1 for the AI. A level therefore needs at least two spawn points.
    LevelCars.emplace_back(player);
    engine::require(player.getComponent<carcontrol::PhysicsCar>(), "PhysicsCar on a car").isPlayer = true;
    engine::require(player.getComponent<carcontrol::DriveControl>(), "DriveControl on a car").isAI = false;
    engine::require(player.getComponent<CarManager>(), "CarManager on a car").isAI = false;
    ai.setTag(legacy_rules::kAITag);  // car contacts spark on it
    LevelCars.emplace_back(ai);

    if (ui && ui->MainCam)
        if (auto* chase = ui->MainCam->getComponent<carcontrol::ChaseCamera>())
            chase->target = player.getComponent<carcontrol::PhysicsCar>();

    LevelPrefab& level = levelPrefabComp.get();
    for (std::size_t i = 0; i < LevelCars.size(); ++i) {
        engine::Object& car = LevelCars[i].get();
        auto& physics = engine::require(car.getComponent<carcontrol::PhysicsCar>(), "PhysicsCar on a car");
        physics.spline = level.spline;
        physics.roadHalfWidth = level.roadHalfWidth;
        engine::require(car.getComponent<carcontrol::DriveControl>(), "DriveControl on a car").inputSource = touchInput;
        const engine::Transform& spot = engine::at(level.carSpawnPoints, i)->transform();
        car.transform().setPositionAndRotation(spot.position(), spot.rotation());
    }
    if (CarSkinManager* skins = CarSkinManager::Agent.ptr()) skins->ChangeAllTyres();
    // A fresh car wears the template's stats and body: give it the upgraded ones again.
    if (CarUpgradeClass* upgrades = CarUpgradeClass::Agent.ptr()) {
        // On the spawn made by LevelManager's own start the upgrade record is not loaded yet, as
        // CarUpgradeClass starts later; its onStart repeats both calls with the loaded values.
        upgrades->CarBodyLevel();
        upgrades->SetCarStats();
    }
}
