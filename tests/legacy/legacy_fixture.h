#pragma once
// The legacy race scene in a test world, with its own store and save-file
// directory; the player's finger is scripted.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/LegacyScene.h"
#include "garage/GameData.h"
#include "legacy/CarManager.h"
#include "legacy/CarSkinManager.h"
#include "legacy/CarUpgradeClass.h"
#include "legacy/GameManager.h"
#include "legacy/GameUIManager.h"
#include "legacy/LevelManager.h"
#include "platform/carcontroller.h"
#include "platform/engine.h"
#include "platform/engine/input.h"
#include "platform/savefile.h"
#include "tests/support/temporary_store.h"

namespace legacy_test {

class LegacyRace : public ::testing::Test {
protected:
    LegacyRace() { engine::setSaveDataDirectory(store.directory()); }
    ~LegacyRace() override { engine::setSaveDataDirectory({}); }

    void load() {
        if (!registered) content::registerLegacyScene(*world);
        registered = true;
        world->loadSceneNow(content::kLegacySceneIndex);
        frame();
    }
    // A fresh world, as a restart of the game would make.
    void restart() {
        world.reset();
        world = std::make_unique<engine::World>();
        registered = false;
        load();
    }
    void frame() { world->frame(1.0f / 60.0f); }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) frame();
    }
    template <class Condition>
    bool runUntil(float seconds, Condition done) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    // A finger held on the road, clear of the menu's buttons.
    void holdFinger() {
        engine::Input& input = engine::input();
        input.touchDown(0, glm::vec2(input.screenSize()) * glm::vec2(0.5f, 0.55f));
    }
    void liftFinger() { engine::input().touchUp(0); }

    // From the menu into the race: the finger held until the gameplay panel shows.
    void startRace() {
        load();
        holdFinger();
        ASSERT_TRUE(runUntil(15.0f, [&] { return panelShown(legacy_rules::Gameplay); }));
    }
    // A solid crate tagged as an obstacle, `ahead` metres down the track from the car, on its line.
    engine::Object& obstacleAhead(engine::Object& car, float ahead) {
        engine::Object& crate = world->createObject("Test Obstacle");
        crate.setTag("Obstacle");
        const engine::Transform& t = car.transform();
        crate.transform().setPositionAndRotation(t.position() + t.forward() * ahead + glm::vec3(0.0f, 0.3f, 0.0f),
                                                 t.rotation());
        crate.addComponent<engine::BoxCollider>().setSize({3.0f, 2.0f, 1.0f});
        return crate;
    }

    engine::Object& player() { return LevelManager::Agent->CurrentCar.get(); }
    engine::Object& ai() { return LevelManager::Agent->AICar.get(); }
    carcontrol::PhysicsCar& physics(engine::Object& car) { return *car.getComponent<carcontrol::PhysicsCar>(); }
    GameUIManager& ui() { return GameUIManager::Agent.get(); }
    bool panelShown(legacy_rules::Panel panel) { return ui().UIPanels[panel]->activeSelf(); }

    testing_store::TemporaryStore store;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    bool registered = false;
};

}  // namespace legacy_test
