#include <gtest/gtest.h>

#include <set>

#include "content/CarBuilder.h"
#include "content/generated/CarParts.h"
#include "garage/CarSkinObject.h"
#include "garage/GameData.h"
#include "platform/engine.h"
#include "race/CarBody.h"
#include "race/CarSplineMover.h"
#include "race/CarWheel.h"
#include "race/NewCarUserControl.h"
#include "tests/support/temporary_store.h"
#include "tests/support/test_world.h"

namespace {

// A race car parked off any lane: its skin dresses it at the first frame, its
// wheels spin with the mover's speed.
class CarSkinTest : public ::testing::Test {
protected:
    // The parts are registered before any test can build a car from them.
    CarSkinTest() { content::generated::registerCarParts(world); }

    CarSkinObject& raceCar(bool isAI = false) {
        content::CarSpec design = content::carDefaults();
        design.isPlayer = !isAI;
        design.effects = false;
        design.sensors = false;
        engine::Object* root = nullptr;
        world.build([&] { root = &content::buildCar(world, design); });
        // The mover and the controls are switched off so that the car stays where it is and a test
        // can set currentSpeed itself.
        root->getComponent<CarSplineMover>()->setEnabled(false);
        root->getComponent<NewCarUserControl>()->setEnabled(false);
        return *root->getComponent<CarSkinObject>();
    }

    CarSkinObject& showroomCar() {
        CarSkinObject* skin = nullptr;
        world.build([&] {
            engine::Object& root = world.createObject("Showroom Car");
            // The dressing goes on a bare object, without the mover and controls that raceCar
            // switches off.
            skin = &content::addCarDressing(world, root, root, true);
        });
        return *skin;
    }

    static std::vector<CarWheel*> wheelsOf(CarSkinObject& skin) {
        return skin.object().getComponentsInChildren<CarWheel>(true);
    }

    // Body, paint and wheel ids as the model shows them, read from the objects
    // themselves.
    static void expectDressed(CarSkinObject& skin, int body, int paint, int wheel) {
        // A fatal assertion here leaves only this helper, so the calling test carries on with its
        // own checks.
        ASSERT_NE(skin.body(), nullptr);
        // Ids count from 0 but object names from 1: body 2 is "Car_3" and wheel 4 is "Tire_5".
        EXPECT_EQ(skin.body()->name(), "Car_" + std::to_string(body + 1));
        EXPECT_EQ(skin.body()->getComponent<CarBody>()->myMR->material(), skin.skinMaterials.at(paint));
        for (int i = 0; i < 4; ++i) {
            ASSERT_NE(skin.tire(i), nullptr);
            EXPECT_EQ(skin.tire(i)->name(), "Tire_" + std::to_string(wheel + 1));
            // Each tire must hang directly under the wheel parent of its own index, so tires
            // swapped between corners would fail.
            EXPECT_EQ(&skin.tire(i)->transform().parent()->object(), skin.wheelParents[i].ptr());
        }
        EXPECT_EQ(skin.currentCarBodyID, body);
        EXPECT_EQ(skin.currentSkinID, paint);
        EXPECT_EQ(skin.currentWheelBodyID, wheel);
    }

    testing_store::TemporaryStore store;
    testsupport::TestWorld world;
};

TEST_F(CarSkinTest, DressesTheRaceCarWithTheSavedPartsAndHandsTheTiresToTheWheels) {
    // Three different ids, so that a mix-up between body, paint and wheel shows.
    GameData::SetCurrentCarIndex(2);
    GameData::SetCurrentMaterialIndex(3);
    GameData::SetCurrentWheelIndex(4);
    CarSkinObject& skin = raceCar();
    world.frame(testsupport::kFrame);

    expectDressed(skin, 2, 3, 4);
    const auto wheels = wheelsOf(skin);
    ASSERT_EQ(wheels.size(), 4u);
    ASSERT_EQ(skin.carWheels.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // carWheels must follow the order in which the wheels are found under the car, and wheel i
        // must turn tire i.
        EXPECT_EQ(skin.carWheels[i].ptr(), wheels[i]);
        EXPECT_EQ(wheels[i]->wheel.ptr(), skin.tire(i));
    }
}

TEST_F(CarSkinTest, SavedIdsWithoutContentFallBackToTheFirstPartAndLeaveTheSaveAlone) {
    // The ids saved, then the ids the car is expected to show for them.
    struct Case {
        int body, paint, wheel;
        int shownBody, shownPaint, shownWheel;
    };
    // Only the part without content falls back: 10/1/2 shows 0/1/2, so paint 1 and wheel 2 are
    // kept. The last row has three negative ids and shows 0/0/0.
    for (const Case c :
         {Case{10, 1, 2, 0, 1, 2}, Case{1, 10, 2, 1, 0, 2}, Case{1, 2, 57, 1, 2, 0}, Case{-1, -3, -2, 0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.body) + "/" + std::to_string(c.paint) + "/" + std::to_string(c.wheel));
        GameData::SetCurrentCarIndex(c.body);
        GameData::SetCurrentMaterialIndex(c.paint);
        GameData::SetCurrentWheelIndex(c.wheel);
        // Cleared for each row, so the warning must come from this row's car.
        engine::log::clear();
        CarSkinObject& skin = raceCar();
        world.frame(testsupport::kFrame);
        expectDressed(skin, c.shownBody, c.shownPaint, c.shownWheel);
        EXPECT_TRUE(engine::log::contains(engine::LogLevel::Warning, "has no content"));
        EXPECT_EQ(GameData::GetCurrentCarIndex(), c.body);
        EXPECT_EQ(GameData::GetCurrentMaterialIndex(), c.paint);
        EXPECT_EQ(GameData::GetCurrentWheelIndex(), c.wheel);
        // The frame after destroy lets the car go before the next row builds another.
        engine::destroy(skin.object());
        world.frame(testsupport::kFrame);
    }
}

TEST_F(CarSkinTest, ARepaintKeepsBodyAndTiresAndMinusOneRebuildsThem) {
    CarSkinObject& skin = raceCar();
    world.frame(testsupport::kFrame);
    engine::Object* body = skin.body();
    engine::Object* tire = skin.tire(0);

    // Passing the current body and wheel ids changes the paint alone; the pointers taken above
    // prove that the same objects are still in use.
    skin.updateCar(skin.currentCarBodyID, 6, skin.currentWheelBodyID);
    EXPECT_EQ(skin.body(), body);
    EXPECT_EQ(skin.tire(0), tire);
    expectDressed(skin, 0, 6, 0);

    // -1 keeps the id but rebuilds the part, so the car still shows 0, 6, 0 on new objects.
    skin.updateCar(-1, -1, -1);
    EXPECT_NE(skin.body(), body);
    EXPECT_NE(skin.tire(0), tire);
    // Checked before the next frame, while the old objects are marked for destruction but can
    // still be read.
    EXPECT_TRUE(body->destroying());
    EXPECT_TRUE(tire->destroying());
    expectDressed(skin, 0, 6, 0);
    world.frame(testsupport::kFrame);
    // After the frame only the new body may be left; a second one would mean the old body stayed
    // under the car.
    EXPECT_EQ(skin.object().getComponentsInChildren<CarBody>().size(), 1u);
}

TEST_F(CarSkinTest, AfterAWheelChangeTheWheelsSpinTheNewTires) {
    CarSkinObject& skin = raceCar();
    world.frame(testsupport::kFrame);
    skin.updateCar(4, 2, 7);
    expectDressed(skin, 4, 2, 7);
    // The wheels turn with the mover's speed, so without this the rotation below would not change.
    skin.getComponent<CarSplineMover>()->currentSpeed = 20.0f;
    const glm::quat before = skin.tire(1)->transform().localRotation();
    world.frame(testsupport::kFrame);
    // A wheel still holding a tire from before updateCar would be turning an object on its way
    // out.
    for (CarWheel* wheel : wheelsOf(skin)) EXPECT_FALSE(wheel->wheel->destroying());
    EXPECT_NE(skin.tire(1)->transform().localRotation(), before);
    EXPECT_EQ(wheelsOf(skin)[1]->wheel.ptr(), skin.tire(1));
}

TEST_F(CarSkinTest, TheShowroomCarIsOnTheCarLayerWholeAndHasNoWheelComponents) {
    GameData::SetCurrentCarIndex(5);
    CarSkinObject& skin = showroomCar();
    world.frame(testsupport::kFrame);
    expectDressed(skin, 5, 0, 0);
    EXPECT_TRUE(skin.carWheels.empty());
    EXPECT_TRUE(wheelsOf(skin).empty());
    // New parts are created here, and they too must be put on the car layer.
    skin.updateCar(3, 3, 3);
    world.frame(testsupport::kFrame);
    // Walks the whole tree under the car with a list of transforms still to visit, starting at the
    // root, so nested parts are checked as well.
    std::vector<engine::Transform*> open{&skin.transform()};
    while (!open.empty()) {
        engine::Transform* t = open.back();
        open.pop_back();
        EXPECT_EQ(t->object().layer(), engine::layers::Car) << t->object().name();
        for (engine::Transform* c : t->children()) open.push_back(c);
    }
}

// AI cars ignore the player's unlocks and draw body, paint and wheel from the
// seeded generator.
TEST_F(CarSkinTest, AICarsDrawTheirPartsFromTheSeededGenerator) {
    // A saved body that the AI cars must not pick up.
    GameData::SetCurrentCarIndex(9);
    auto dressRace = [&](std::uint64_t seed) {
        // Seeded before the cars are built, so that their draws start at the beginning of the
        // sequence.
        world.random().setSeed(seed);
        std::vector<CarSkinObject*> cars;
        for (int i = 0; i < 6; ++i) cars.push_back(&raceCar(true));
        world.frame(testsupport::kFrame);
        std::vector<std::array<int, 3>> looks;
        for (CarSkinObject* car : cars) {
            looks.push_back({car->currentCarBodyID, car->currentSkinID, car->currentWheelBodyID});
            // The cars are removed and a frame is run, so a second call does not meet the first
            // call's cars.
            engine::destroy(car->object());
        }
        world.frame(testsupport::kFrame);
        return looks;
    };
    const auto first = dressRace(77);
    EXPECT_EQ(dressRace(77), first) << "a replay of the seed dresses the same cars";
    EXPECT_NE(dressRace(78), first);

    // A separate generator with the same seed predicts the draws.
    engine::Random expected(77);
    std::set<std::array<int, 3>> distinct;
    for (const auto& look : first) {
        for (int id : look) {
            EXPECT_GE(id, 0);
            EXPECT_LE(id, 9);
        }
        // Braces evaluate their elements from left to right, so the draws come in the order body,
        // paint, wheel, car after car. The upper bound 10 is not drawn, which gives ids 0 to 9.
        EXPECT_EQ(look, (std::array<int, 3>{expected.range(0, 10), expected.range(0, 10), expected.range(0, 10)}));
        distinct.insert(look);
    }
    EXPECT_GT(distinct.size(), 1u) << "every AI car draws anew";
}

}  // namespace
