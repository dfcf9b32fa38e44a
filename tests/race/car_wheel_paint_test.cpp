#include "platform/engine/render.h"
#include "race/CarBody.h"
#include "race/CarWheel.h"
#include "tests/race/car_fixture.h"
#include "tests/support/cube_mesh.h"
#include "tests/support/test_world.h"

namespace {

using carfixture::Car;
using carfixture::kFrame;

class CarWheelTest : public carfixture::CarScene {
protected:
    // A wheel mount 0.5 above the body's origin with a wheel model as its first child.
    CarWheel& addWheel(Car& car, float mountHeight) {
        CarWheel* wheel = nullptr;
        world.build([&] {
            auto& mount = world.createObject("Mount", &car.body->transform());
            mount.transform().setLocalPosition({1, mountHeight, 1.5f});
            // The tire has no renderer here. The tests that need one for visibility add it
            // themselves; without it the wheel is still fitted to the road.
            world.createObject("Tire", &mount.transform());
            wheel = &mount.addComponent<CarWheel>();
            wheel->carMover = car.mover;
        });
        return *wheel;
    }
};

TEST_F(CarWheelTest, TheWheelRestsOnTheRoadAndSitsAtItsMountWithoutGround) {
    Car car = addCar(true);
    CarWheel& wheel = addWheel(car, 0.5f);
    // Long enough for the body to settle, since the expected wheel height depends on where it
    // comes to rest.
    world.run(0.3f);
    const float bodyHeight = car.body->transform().position().y;
    // The mount is 0.5 + bodyHeight above the road; the wheel drops to touch it.
    EXPECT_NEAR(wheel.wheel->transform().localPosition().y, 0.5f - (0.5f + bodyHeight), 0.02f);

    // Taken off the lane and made kinematic, so neither the follower nor gravity moves the body.
    // At y = 30 there is no road within the wheel's reach.
    car.body->transform().setParent(nullptr);
    car.rigidBody->setKinematic(true);
    car.body->transform().setPosition({0, 30, 50});
    world.frame(kFrame);
    EXPECT_EQ(wheel.wheel->transform().localPosition(), glm::vec3(0.0f));
}

TEST_F(CarWheelTest, AWheelNoCameraSeesKeepsItsHeightUntilItIsSeenAgain) {
    Car car = addCar(true);
    CarWheel& wheel = addWheel(car, 0.5f);
    engine::Object& tire = wheel.transform().child(0).object();
    world.build([&] { tire.addComponent<engine::MeshRenderer>().mesh = testsupport::cubeMesh(0.3f); });
    engine::Object& eye = world.createObject("Camera");
    eye.addComponent<engine::Camera>();
    const auto lookAtTheCar = [&] {
        eye.transform().setPosition(car.body->transform().position() + glm::vec3(0, 2, -12));
    };
    lookAtTheCar();
    world.run(0.3f);
    const float resting = wheel.wheel->transform().localPosition().y;
    ASSERT_LT(resting, -0.05f) << "seen: the wheel drops onto the road";

    // Lifted off the road while the camera looks away (as of the last frame's
    // check): nothing refits the wheel.
    eye.transform().setEulerAngles({0, 180, 0});
    world.frame(kFrame);
    car.body->transform().setParent(nullptr);
    car.rigidBody->setKinematic(true);
    car.body->transform().setPosition({0, 30, 50});
    world.frames(3);
    EXPECT_FLOAT_EQ(wheel.wheel->transform().localPosition().y, resting);

    eye.transform().setEulerAngles({0, 0, 0});
    lookAtTheCar();
    world.frames(3);
    EXPECT_EQ(wheel.wheel->transform().localPosition(), glm::vec3(0.0f)) << "seen again, with no road below";
}

TEST_F(CarWheelTest, WheelsSpinWithSpeedPerFrameAndStandStillWithTheCar) {
    Car car = addCar(false);
    gameManager->setEnabled(false);
    CarWheel& left = addWheel(car, 0.5f);
    CarWheel& right = addWheel(car, 0.5f);
    right.invertRotation = true;
    world.run(0.2f);
    // Two equal rotations have a quaternion dot product of 1, which is what the check after the
    // next frame looks for.
    const glm::quat standing = left.wheel->transform().localRotation();
    world.frame(kFrame);
    EXPECT_NEAR(glm::dot(standing, left.wheel->transform().localRotation()), 1.0f, 1e-6f) << "no spin at speed 0";

    car.mover->currentSpeed = 10.0f;  // 20 degrees a frame
    car.mover->input_Accelerate();
    // Both wheels start from no rotation, so the pitch read after one frame is exactly that
    // frame's turn. The held throttle adds about 0.17 to the speed, some 0.3 degrees, which the
    // tolerance of 0.5 covers.
    left.wheel->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    right.wheel->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    world.frame(kFrame);
    const float leftPitch = glm::degrees(glm::pitch(left.wheel->transform().localRotation()));
    const float rightPitch = glm::degrees(glm::pitch(right.wheel->transform().localRotation()));
    // The size and the opposite signs are checked separately, so it does not matter which way
    // counts as forward.
    EXPECT_NEAR(std::fabs(leftPitch), 20.0f, 0.5f);
    EXPECT_NEAR(leftPitch, -rightPitch, 0.5f);
}

TEST_F(CarWheelTest, ASwappedWheelModelIsTheOneThatTurns) {
    Car car = addCar(true);
    CarWheel& wheel = addWheel(car, 0.5f);
    world.frame(kFrame);
    // The old tire is still the mount's first child, so only the call below can move the reference
    // to the new one.
    auto& replacement = world.createObject("NewTire", &wheel.transform());
    wheel.updateChangedWheel(&replacement.transform());
    EXPECT_EQ(wheel.wheel.ptr(), &replacement);
}

TEST(CarBodyPaint, ThePaintGoesIntoTheFirstMaterialSlot) {
    engine::World world;
    auto& model = world.createObject("Model");
    auto& renderer = model.addComponent<engine::MeshRenderer>();
    auto body = std::make_shared<engine::Material>();
    auto glass = std::make_shared<engine::Material>();
    // Slot 0 is the one painted; the glass in slot 1 must survive, in its place.
    renderer.setMaterials({body, glass});
    auto& paint = model.addComponent<CarBody>();
    paint.myMR = &renderer;

    auto red = std::make_shared<engine::Material>();
    paint.setMaterial(red);
    EXPECT_EQ(renderer.materials(), (std::vector<engine::MaterialPtr>{red, glass}));
}

}  // namespace
