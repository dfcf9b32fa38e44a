/*
 * Tests how touches and the start of the game turn into throttle and steering, and which car
 * listens to them. The fixture adds a button and two icons to the shared car scene, and tests put
 * a finger on the road or on the button, step frames and read the car's mover. Touches count only
 * after StartGame. The first frame that really drives then switches the menu page to the race
 * page, and the second lap end takes control away again.
 */
#include "flow/AICarController.h"
#include "tests/race/car_fixture.h"

namespace {

using carfixture::Car;
using carfixture::kFrame;

class CarControl : public carfixture::CarScene {
protected:
    // The image is 200 x 200 around (100, 100), so it covers 0 to 200 on both axes. kButton lies
    // in its middle and kRoad far outside it.
    CarControl() {
        world.build([&] {
            auto& canvasObject = world.createObject("Canvas");
            canvasObject.addComponent<engine::Canvas>();
            // A button at the bottom-left corner of the 1080 x 1920 screen.
            world.createObject("NitroButton", &canvasObject.transform())
                .addComponent<engine::Image>()
                .place({0, 0}, {0, 0}, {100, 100}, {200, 200});
            gameManager->adIconForNitro = &world.createObject("NitroAd");
            gameManager->adIconForShield = &world.createObject("ShieldAd");
        });
    }
    // Press and lift use the same finger index, so a lift ends the touch started here.
    void touch(glm::vec2 at) { engine::input().touchDown(0, at); }
    void lift() { engine::input().touchUp(0); }
    static constexpr glm::vec2 kRoad{540, 1200};
    static constexpr glm::vec2 kButton{100, 100};
};

TEST_F(CarControl, OnlyThePlayersControlRegistersAsTheInstance) {
    // The AI car is added first, so a rule by which the first control to appear registers would
    // fail.
    Car ai = addCar(false);
    Car player = addCar(true);
    EXPECT_EQ(NewCarUserControl::instance.ptr(), player.control);
    (void)ai;
}

TEST_F(CarControl, BeforeStartGameATouchDoesNothing) {
    Car car = addCar(true);
    world.frame(kFrame);
    touch(kRoad);
    world.frame(kFrame);
    world.frame(kFrame);
    EXPECT_FALSE(car.mover->accelerate);
    EXPECT_TRUE(hud->gameMenuPage->activeSelf());
    EXPECT_FALSE(gameManager->gameStarted);
}

TEST_F(CarControl, TheFirstDrivingStepOpensTheRaceDisplayOnce) {
    Car car = addCar(true);
    world.frame(kFrame);
    // Both icons are switched off by hand, so finding them active later proves that opening the
    // race display turned them on.
    gameManager->adIconForNitro->setActive(false);
    gameManager->adIconForShield->setActive(false);

    car.control->StartGame();
    EXPECT_TRUE(car.control->gameStarted);
    EXPECT_FALSE(gameManager->gameStarted) << "the race manager hears of it at the first drive";
    world.frame(kFrame);
    EXPECT_TRUE(hud->gameMenuPage->activeSelf());

    touch(kRoad);
    world.frame(kFrame);
    world.frame(kFrame);
    EXPECT_TRUE(car.mover->accelerate);
    EXPECT_TRUE(gameManager->gameStarted);
    EXPECT_FALSE(hud->gameMenuPage->activeSelf());
    EXPECT_TRUE(hud->gamePlayPage->activeSelf());
    EXPECT_TRUE(gameManager->adIconForNitro->activeSelf()) << "no nitro in stock";
    EXPECT_TRUE(gameManager->adIconForShield->activeSelf()) << "no shield packs in stock";

    // Hides the page while the finger is still driving. A switch repeated on each driving frame
    // would show it again.
    hud->gamePlayPage->setActive(false);
    world.frame(kFrame);
    EXPECT_FALSE(hud->gamePlayPage->activeSelf()) << "the switch happens once";

    lift();
    world.frame(kFrame);
    world.frame(kFrame);
    EXPECT_FALSE(car.mover->accelerate) << "a lifted finger coasts";
}

TEST_F(CarControl, AFingerOnAButtonReleasesTheThrottleAndKeepsTheSteering) {
    Car car = addCar(true);
    world.frame(kFrame);
    car.control->StartGame();
    touch(kRoad);
    world.run(0.1f);
    // Written after the road touch has had its effect, so the value is known. The touch on the
    // button must leave exactly this number in place.
    car.mover->steerAmount = 0.7f;  // the last steering value
    lift();
    // A frame between lifting and the next press lets the game see two separate touches and not
    // one finger that moved.
    world.frame(kFrame);
    touch(kButton);
    world.run(0.1f);
    EXPECT_FALSE(car.mover->accelerate);
    EXPECT_EQ(car.mover->steerAmount, 0.7f);
}

TEST_F(CarControl, DuringABoostAFingerOnAButtonKeepsTheThrottle) {
    Car car = addCar(true);
    world.frame(kFrame);
    car.control->StartGame();
    touch(kButton);
    car.control->activateBoost();
    // Well within the 1 s boost, which holds the throttle whatever the finger is on.
    world.run(0.3f);
    EXPECT_TRUE(car.mover->accelerate);
}

TEST_F(CarControl, AfterTheSecondLapEndTouchesNoLongerAccelerate) {
    Car car = addCar(true);
    world.frame(kFrame);
    car.control->StartGame();
    // The lap ends are reported directly, so no driving is needed. The second call is the one that
    // ends the player's control.
    car.mover->lapFinsihed(1.0f);
    car.mover->lapFinsihed(1.0f);
    touch(kRoad);
    world.run(0.1f);
    EXPECT_FALSE(car.control->canControlCar);
    EXPECT_FALSE(car.mover->accelerate);
}

TEST_F(CarControl, StartGameSendsTheAICarsOffAndTheyNeverReadTheTouch) {
    Car player = addCar(true);
    Car ai = addCar(false);
    // This car has a controller that drives it, while the next one gets none. The finger stays on
    // the road throughout, so if AI cars read touches, the idle one would accelerate too.
    ai.root->addComponent<AICarController>().carUserControl = ai.control;
    Car idle = addCar(false);  // no AI controller: nothing drives it
    world.frame(kFrame);
    touch(kRoad);
    world.frame(kFrame);
    // Before the start even the car with a controller must stand still, despite the finger on the
    // road.
    EXPECT_FALSE(ai.mover->accelerate);

    player.control->StartGame();
    world.run(0.2f);
    EXPECT_TRUE(ai.mover->accelerate);
    EXPECT_FALSE(idle.mover->accelerate) << "AI cars never take the touch input";
}

}  // namespace
