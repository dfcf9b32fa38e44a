// The legacy menus, touch throttle, level choice and garage.
#include <string>

#include "content/Levels.h"
#include "legacy/MobileControlls.h"
#include "legacy/RenderCarScript.h"
#include "tests/legacy/legacy_fixture.h"

namespace legacy_test {
namespace {

TEST_F(LegacyRace, TheSavedLevelIndexWrapsOverTheLegacyLevels) {
    struct Case {
        int saved;
        std::string levelPrefix;
        std::string label;
    };
    const int count = static_cast<int>(content::levelFileNames().size());
    // The level wraps but the label does not. With 5 levels, a saved index of 6 loads level 2 and
    // shows "LEVEL 7".
    for (const Case& c : {Case{0, "Level 1 ", "LEVEL 1"}, Case{2, "Level 3 ", "LEVEL 3"},
                          Case{count + 1, "Level 2 ", "LEVEL " + std::to_string(count + 2)}}) {
        // Saved before restart(), which builds a new world and loads the scene. The store belongs
        // to the fixture and outlives the world.
        GameData::SetCurrentLevelIndex(c.saved);
        restart();
        // rfind from position 0 tests for a prefix. The space at its end keeps "Level 1 " from
        // matching a name that begins with "Level 10".
        EXPECT_EQ(LevelManager::Agent->levelPrefabComp->object().name().rfind(c.levelPrefix, 0), 0u) << c.saved;
        EXPECT_EQ(ui().LevelText.front()->text(), c.label);
        EXPECT_EQ(GameData::GetCurrentLevelIndex(), c.saved);  // read, never rewritten
    }
}

TEST_F(LegacyRace, TheAICarNeverTakesTheLastTemplateAndWithOneTemplateTakesTheFirst) {
    load();
    LevelManager& levels = LevelManager::Agent.get();
    // A copy, because myCars is cut down below and each round fills it again from the full list.
    const std::vector<engine::Template> all = levels.myCars;
    // With two templates, leaving out the last leaves only the first. With one, the last is also
    // the first and must be used after all. Both rounds therefore expect the same car.
    for (std::size_t count : {2u, 1u}) {
        levels.myCars.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count));
        // Each return to the main menu makes new cars. Six rounds give a choice that varies more
        // chance to show itself.
        for (int i = 0; i < 6; ++i) {
            ui().OnMainMenu();
            frame();
            EXPECT_EQ(ai().name(), "Legacy Comet") << count << " templates";
            EXPECT_EQ(GameManager::instance->carControllers.size(), 2u);  // the replaced pair left out
        }
    }
}

TEST_F(LegacyRace, NextLevelRaisesTheSavedIndexAndReloadsTheScene) {
    load();
    GameManager::instance->levelFinished();
    GameManager::instance->NextLevel();
    frame();
    frame();
    EXPECT_EQ(GameData::GetCurrentLevelIndex(), 1);
    // The managers are read through Agent again after the reload, so nothing here refers to an
    // object of the scene that was replaced.
    EXPECT_EQ(LevelManager::Agent->levelPrefabComp->object().name().rfind("Level 2 ", 0), 0u);
    EXPECT_FALSE(ui().Levelfinished);
    EXPECT_TRUE(panelShown(legacy_rules::MainMenu));
}

TEST_F(LegacyRace, TheRaceStartsOnceAndThePanelsTakeControlAway) {
    startRace();
    // startRace() leaves the finger down, so control is taken away while the throttle is still
    // being pressed.
    ui().OnSettings();
    EXPECT_FALSE(player().getComponent<carcontrol::DriveControl>()->hasControl());
    run(0.5f);
    // The car still rolls on above 80 km/h: the settings stay open.
    EXPECT_TRUE(panelShown(legacy_rules::Settings));
    EXPECT_FALSE(panelShown(legacy_rules::Gameplay));
    ui().OnGaragePanel();
    EXPECT_TRUE(panelShown(legacy_rules::Settings));  // the garage opens over what is shown
    EXPECT_TRUE(panelShown(legacy_rules::Garage));
    ui().OnMainMenu();  // fresh cars at the start, the player's in control again
    frame();
    EXPECT_TRUE(panelShown(legacy_rules::MainMenu));
    EXPECT_FALSE(panelShown(legacy_rules::Garage));
    EXPECT_TRUE(player().getComponent<carcontrol::DriveControl>()->hasControl());
    EXPECT_EQ(GameManager::instance->carControllers.size(), 2u);
    // The track position runs from 0 to 1, so the new car must stand within the first twentieth of
    // the track.
    EXPECT_LT(physics(player()).trackSample().percent, 0.05);
}

TEST_F(LegacyRace, TheThrottleRisesWhileHeldAndDropsAtOnceWhenReleased) {
    load();
    MobileControlls& touch = GameManager::instance->mobileControls.get();
    holdFinger();
    frame();
    // The throttle rises by 5 per second, so one frame of 1/60 s gives about 0.083. It is full
    // after 0.2 s, and the exact 1 after half a second more shows that it stops there.
    EXPECT_NEAR(touch.inputYVal, 5.0f / 60.0f, 1e-4f);
    run(0.5f);
    EXPECT_EQ(touch.inputYVal, 1.0f);
    liftFinger();
    frame();
    EXPECT_EQ(touch.inputYVal, 0.0f);
}

TEST_F(LegacyRace, SoundHapticsAndQualityOnlyMoveTheirImages) {
    load();
    // The argument runs against the flag: true switches the sound off and shows image 1 in place
    // of image 0.
    ui().Sound(true);
    EXPECT_FALSE(ui().isSoundOn);
    EXPECT_FALSE(ui().SoundOnImg[0]->activeSelf());
    EXPECT_TRUE(ui().SoundOnImg[1]->activeSelf());
    // The same argument twice must leave haptics on.
    ui().Haptics(false);
    ui().Haptics(false);
    EXPECT_TRUE(ui().isHapticsOn);
    EXPECT_TRUE(ui().HapticsOnImg[0]->activeSelf());
    ui().SetQualityLevel(2);
    EXPECT_FALSE(ui().GraphicsHighlightImg[0]->activeSelf());
    EXPECT_TRUE(ui().GraphicsHighlightImg[2]->activeSelf());
}

TEST_F(LegacyRace, RaceCarsGetTheirWheelsTurnedOutwardsAndOnlyThePlayersPaint) {
    // Set before load(), because the cars are fitted with their wheels as the scene comes up.
    GameData::SetCurrentWheelIndex(9);
    load();
    CarSkinManager& skins = CarSkinManager::Agent.get();
    for (engine::Object* car : {&player(), &ai()}) {
        for (auto& place : car->getComponent<RenderCarScript>()->CarTyrePlacements) {
            // The fitted wheel is a sibling of the tyre placement, under the same pivot, so the
            // search goes through the pivot's children and skips the placement and anything being
            // destroyed.
            engine::Transform& pivot = *place->transform().parent();
            ASSERT_EQ(place->transform().childCount(), 0u);  // the template's tyre is gone
            engine::Transform* wheel = nullptr;
            for (engine::Transform* t : pivot.children())
                if (t != &place->transform() && !t->object().destroying()) wheel = t;
            ASSERT_NE(wheel, nullptr);
            const float yaw = glm::degrees(glm::angle(wheel->localRotation()));
            // Wheels at negative x are turned half round. glm::angle gives only the size of the
            // turn, not its axis.
            EXPECT_NEAR(yaw, pivot.localPosition().x < 0.0f ? 180.0f : 0.0f, 0.1f);
            // Wheel names count from one after the underscore, so a name ending in "_10" is index
            // 9.
            const int id = std::stoi(wheel->object().name().substr(wheel->object().name().find('_') + 1)) - 1;
            if (car == &player()) {
                EXPECT_EQ(id, 9);
            } else {
                // With 12 wheels, for example, the AI may have indices 0 to 9, while 10 and 11 are
                // kept from it.
                EXPECT_LE(id, static_cast<int>(skins.WheelVarients.size()) - 3);  // the last two are the player's
            }
        }
    }
    // One choice has to reach the player's race car, the garage's display car and the saved index,
    // and must leave the AI's paint alone.
    skins.SelectMaterial(3);
    EXPECT_EQ(player().getComponent<RenderCarScript>()->CarBodyMeshs[0]->material(), skins.CarMaterials[3]);
    EXPECT_NE(ai().getComponent<RenderCarScript>()->CarBodyMeshs[0]->material(), skins.CarMaterials[3]);
    EXPECT_EQ(skins.CarScript[0]->CarBodyMeshs[0]->material(), skins.CarMaterials[3]);
    EXPECT_EQ(GameData::GetCurrentMaterialIndex(), 3);
}

TEST_F(LegacyRace, TheGarageShowsOneDisplayCarWithItsWheelsAndName) {
    load();
    CarSkinManager& skins = CarSkinManager::Agent.get();
    skins.ChangeCar(2);
    frame();
    EXPECT_EQ(GameData::GetCurrentCarIndex(), 2);
    EXPECT_EQ(skins.CarNameText->text(), CarUpgradeClass::Agent->cars.cars_[2].CarName);
    for (std::size_t i = 0; i < skins.CarScript.size(); ++i)
        EXPECT_EQ(skins.CarScript[i]->object().activeSelf(), i == 2);
    EXPECT_TRUE(skins.CarUIHighLights[2]->activeSelf());
    skins.ChangeWheel(4);
    frame();
    int wheels = 0;
    for (engine::Transform* t : skins.CarScript[2]->transform().children()) {
        // Wheel index 4 carries the name Tire_5. Other children are passed over, so the count
        // covers this choice alone.
        if (t->object().name() != "Tire_5") continue;
        ++wheels;
        // Display wheels at negative x stay unturned, unlike those of the race cars, which are
        // turned by 180 degrees there.
        if (t->localPosition().x < 0.0f) {
            EXPECT_NEAR(glm::angle(t->localRotation()), 0.0f, 1e-4f);
        }
    }
    EXPECT_EQ(wheels, 4);  // the wheels of the last choice are gone
    EXPECT_TRUE(skins.WheelUIHighLights[4]->activeSelf());
    EXPECT_EQ(CarUpgradeClass::Agent->currentCar, 2);
}

TEST_F(LegacyRace, ASavedCarIdTheLegacyListLacksRacesCarZeroAndKeepsTheSave) {
    GameData::SetCurrentCarIndex(8);  // a car of the current flow's garage
    load();
    EXPECT_EQ(player().name(), "Legacy Comet");
    EXPECT_TRUE(CarSkinManager::Agent->CarScript[0]->object().activeSelf());
    EXPECT_EQ(GameData::GetCurrentCarIndex(), 8);
    // The top speed must come from car 0 as well, not just the model, while the saved id stays at
    // 8.
    EXPECT_EQ(physics(player()).maxSpeedKmh,
              static_cast<float>(CarUpgradeClass::Agent->cars.cars_[0].current_topSpeed));
}

TEST_F(LegacyRace, TheFinishCoinsFlyAndAreGoneAfterTheirAnimation) {
    load();
    GameManager::instance->levelFinished();
    // Half a second in, every coin must be showing; 3 seconds after the finish, none may be.
    run(0.5f);
    int shown = 0;
    for (auto& coin : GameManager::instance->currency) shown += coin->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, static_cast<int>(GameManager::instance->currency.size()));
    run(2.5f);
    for (auto& coin : GameManager::instance->currency) EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(GameData::GetCurrentCash(), 50);  // the legacy finish pays nothing
}

}  // namespace
}  // namespace legacy_test
