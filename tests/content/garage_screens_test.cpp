#include <gtest/gtest.h>

#include "flow/LevelManager.h"
#include "garage/CarSkinObject.h"
#include "garage/GameData.h"
#include "garage/Upgrades.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"
#include "tests/support/race_fixture.h"

namespace {

using content_tests::RaceFixture;

class GarageScreens : public RaceFixture {
protected:
    engine::Object& named(const char* name) { return engine::require(world.findByName(name), name); }
    // Clicks the button directly instead of going through pointer input, then runs one frame so
    // that work left for the next frame is done before the caller looks.
    void tap(const char* name) {
        engine::require(named(name).getComponent<engine::Button>(), name).click();
        world.frame(testsupport::kFrame);
    }
    NewCarController::LevelManager& levels() { return scene.levelManager.get(); }
    // The ids count from 0 while the body object's name counts from 1, so body 1 must be called
    // Car_2. The null check is fatal because the next line uses the body; it leaves only this
    // helper, not the calling test.
    static void expectWears(CarSkinObject& car, int body, int paint, int wheel) {
        EXPECT_EQ(car.currentCarBodyID, body);
        EXPECT_EQ(car.currentSkinID, paint);
        EXPECT_EQ(car.currentWheelBodyID, wheel);
        ASSERT_NE(car.body(), nullptr);
        EXPECT_EQ(car.body()->name(), "Car_" + std::to_string(body + 1));
    }
};

TEST_F(GarageScreens, TheMenuOpensBothPagesAndTheShowroomShowsWithTheMenuAndThem) {
    build();
    engine::Object& showroom = named("Showroom");
    engine::Object& row = named("Menu Buttons");
    ASSERT_TRUE(levels().UICarSkinObject);
    ASSERT_TRUE(levels().currentMainCarSkinObject);
    EXPECT_TRUE(levels().currentMainCarSkinObject->object().compareTag("Player"));
    EXPECT_TRUE(showroom.activeSelf());
    // Object names are put together from the page name: Garage gives the button Garage, the page
    // Garage Page and its button Garage Page Back.
    for (const char* page : {"Upgrades", "Garage"}) {
        SCOPED_TRACE(page);
        tap(page);
        EXPECT_FALSE(row.activeSelf());
        EXPECT_TRUE(named((std::string(page) + " Page").c_str()).activeSelf());
        EXPECT_TRUE(showroom.activeSelf());
        tap((std::string(page) + " Page Back").c_str());
        // Checked through the hierarchy, so it holds whether the page itself or a parent of it was
        // switched off.
        EXPECT_FALSE(named((std::string(page) + " Page").c_str()).activeInHierarchy());
        EXPECT_TRUE(row.activeSelf());
        EXPECT_TRUE(showroom.activeSelf());
    }
    // Only the showroom camera sees the showroom, and it sees nothing else.
    for (engine::Camera* camera : world.findAll<engine::Camera>()) {
        const bool showroomCamera = camera->object().name() == "Showroom Camera";
        // One equality tests both directions: the showroom camera must have the car layer in its
        // mask, and every other camera must not.
        EXPECT_EQ((camera->cullingMask & engine::layers::mask(engine::layers::Car)) != 0, showroomCamera);
        if (showroomCamera) {
            EXPECT_EQ(camera->cullingMask, engine::layers::mask(engine::layers::Car));
        }
    }
    scene.ui->StartGame();
    world.frame(testsupport::kFrame);
    EXPECT_FALSE(showroom.activeSelf()) << "the race hides the showroom with the menu";
}

TEST_F(GarageScreens, CompletingATierDressesBothCarsAndShowsTheNewCarUntilClosed) {
    GameData::SetHandlingStatus(2);
    GameData::SetPowerStatus(2);
    GameData::SetMaxSpeedStatus(1);
    GameData::SetCurrentCash(100);
    build();
    tap("Upgrades");
    tap("TOP SPEED Buy");
    EXPECT_EQ(GameData::GetCurrentCash(), 75);
    EXPECT_EQ(GameData::GetCarBodyUnlocks(), 2);
    engine::Object& popup = named("New Car Popup");
    EXPECT_TRUE(popup.activeSelf());
    EXPECT_EQ(named("New Car Icon").getComponent<engine::Image>()->sprite, "car icon 2");
    EXPECT_EQ(named("New Car Name").getComponent<engine::TextLabel>()->text(), "SPARROW") << "the popup names the car";
    expectWears(levels().currentMainCarSkinObject.get(), 1, 1, 1);
    expectWears(levels().UICarSkinObject.get(), 1, 1, 1);
    tap("Great");
    EXPECT_FALSE(popup.activeSelf());
    popup.setActive(true);
    tap("New Car Cover");
    EXPECT_FALSE(popup.activeSelf()) << "a tap beside the panel closes it too";
    EXPECT_EQ(named("HANDLING Price").getComponent<engine::TextLabel>()->plainText(), "20");
}

TEST_F(GarageScreens, AGarageTapReDressesTheRaceCarAndTheShowroomCar) {
    saveNextCarUnlock();  // car 1 open and worn
    build();
    expectWears(levels().currentMainCarSkinObject.get(), 1, 1, 1);
    expectWears(levels().UICarSkinObject.get(), 1, 1, 1);
    tap("Garage");
    tap("PAINT Tab");
    EXPECT_TRUE(named("PAINT Item 2").activeInHierarchy());
    EXPECT_FALSE(named("PAINT Item 3").activeInHierarchy());
    engine::log::clear();
    tap("PAINT Item 1");
    EXPECT_TRUE(engine::log::contains("UpdateCar of type: Paint, with upgrade skin id 0"));
    EXPECT_EQ(GameData::GetCurrentMaterialIndex(), 0);
    expectWears(levels().currentMainCarSkinObject.get(), 1, 0, 1);
    expectWears(levels().UICarSkinObject.get(), 1, 0, 1);
    const auto carLine = [&] { return named("Garage Car Name Text").getComponent<engine::TextLabel>()->text(); };
    EXPECT_EQ(carLine(), "SPARROW: A light hatchback, quick off the line");
    tap("BODY Tab");
    tap("BODY Item 1");
    EXPECT_EQ(carLine(), "MONARCH: A sedan that does everything well") << "the garage says which body is worn";
    expectWears(levels().currentMainCarSkinObject.get(), 0, 0, 1);
    expectWears(levels().UICarSkinObject.get(), 0, 0, 1);
    EXPECT_TRUE(named("BODY Item 1 Chosen").activeSelf());
    EXPECT_FALSE(named("BODY Item 2 Chosen").activeSelf());
}

// The start keys start nothing while a garage page or the new-car popup is up.
TEST_F(GarageScreens, TheStartKeyWaitsWhileAPageIsOpen) {
    build();
    for (const char* page : {"Upgrades", "Garage"}) {
        SCOPED_TRACE(page);
        tap(page);
        // A full press, down for one frame and up for the next, so that the key is released again
        // before the following page is tried.
        engine::input().keyDown(engine::Key::Space);
        world.frame(testsupport::kFrame);
        engine::input().keyUp(engine::Key::Space);
        world.frame(testsupport::kFrame);
        EXPECT_TRUE(named("Menu Page").activeSelf());
        tap((std::string(page) + " Page Back").c_str());
    }
    // The same key works once the pages are closed, which shows that the open page held it back
    // before.
    engine::input().keyDown(engine::Key::Space);
    world.frame(testsupport::kFrame);
    EXPECT_FALSE(named("Menu Page").activeSelf()) << "back on the menu the key starts the race";
}

}  // namespace
