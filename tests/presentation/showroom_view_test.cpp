/*
 * Checks four small pieces of the view: a spinning object, a camera that keeps looking at the car,
 * an object shown along with others, and a camera limited to part of the screen. Each test builds
 * its own world, changes transforms, active flags or rectangles, and compares what it reads back.
 * The spin and the aim are worked out as frames run, so those tests step the world first.
 * Visibility and viewport results are expected at once, without a frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "platform/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/render.h"
#include "presentation/RenderCameraScript.h"
#include "presentation/Rotator.h"
#include "presentation/ShowAlong.h"
#include "tests/support/test_world.h"

namespace {

// Normalising a zero-length direction yields NaN, which would spread through a rotation. One bad
// component is enough to fail.
bool finite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

TEST(Rotator, SpinsAboutItsOwnUpAxisInGameTime) {
    testsupport::TestWorld world;
    engine::Object& turntable = world.createObject("Turntable");
    turntable.transform().setEulerAngles({10.0f, 0.0f, 0.0f});  // a tilted table spins about its tilted axis
    turntable.addComponent<Rotator>().rotationSpeed = 30.0f;
    // Turning about its own up axis leaves that axis where it was. With the 10 degree tilt, a spin
    // about world up would swing it round, and the length check below would notice.
    const glm::vec3 axis = turntable.transform().up();
    const glm::quat start = turntable.transform().rotation();
    world.run(1.0f);
    // The inverse of the start times the current rotation is the turn made since then: 30 degrees
    // per second for 1 s gives 30 degrees.
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(start) * turntable.transform().rotation())), 30.0f, 0.05f);
    EXPECT_NEAR(glm::length(turntable.transform().up() - axis), 0.0f, 1e-4f);

    world.time().timeScale = 0.0f;
    const glm::quat paused = turntable.transform().rotation();
    world.run(0.5f);
    EXPECT_EQ(turntable.transform().rotation(), paused);
}

// The members are initialised in declaration order before the constructor body runs. The world
// must stay first, because the two objects and the camera script are created from it.
class LookAtCamera : public ::testing::Test {
protected:
    LookAtCamera() {
        look.Car = car;
        look.lookHeight = 0.5f;
        camera.transform().setPosition({0.0f, 2.0f, -6.0f});
    }
    testsupport::TestWorld world;
    engine::Object& car = world.createObject("Car");
    engine::Object& camera = world.createObject("Camera");
    RenderCameraScript& look = camera.addComponent<RenderCameraScript>();
};

TEST_F(LookAtCamera, AimsItsForwardAxisAboveTheCarWithWorldUpAsUp) {
    // With the car at the origin the aim point is (0, 0.5, 0), so from the camera at (0, 2, -6)
    // the direction is (0, -1.5, 6) before normalising.
    for (glm::vec3 at : {glm::vec3(0.0f), glm::vec3(3.0f, -1.0f, 2.0f), glm::vec3(-4.0f, 0.0f, -9.0f)}) {
        car.transform().setPosition(at);
        world.frame(testsupport::kFrame);
        const glm::vec3 expected = glm::normalize(at + glm::vec3(0.0f, 0.5f, 0.0f) - camera.transform().position());
        // Two unit vectors have a dot product of 1 only when they point the same way.
        EXPECT_NEAR(glm::dot(camera.transform().forward(), expected), 1.0f, 1e-5f);
        EXPECT_NEAR(camera.transform().right().y, 0.0f, 1e-5f) << "no roll";
    }
}

// Straight above or below the camera, or on it, there is no turn that keeps world up: the camera holds still.
TEST_F(LookAtCamera, HoldsItsPoseWhenTheAimHasNoTurn) {
    // An ordinary aim comes first, so the pose to hold is a real turn and not the rotation the
    // camera was created with.
    car.transform().setPosition({1.0f, 0.0f, 0.0f});
    world.frame(testsupport::kFrame);
    const glm::quat held = camera.transform().rotation();
    // The look height of 0.5 is added to each car position. The aim points are therefore (0, 2,
    // -6), which is the camera itself, then 9.5 straight above and -3.5 straight below, where the
    // direction is parallel to world up.
    for (glm::vec3 at : {glm::vec3(0.0f, 1.5f, -6.0f), glm::vec3(0.0f, 9.0f, -6.0f), glm::vec3(0.0f, -4.0f, -6.0f)}) {
        car.transform().setPosition(at);
        world.frame(testsupport::kFrame);
        EXPECT_TRUE(finite(camera.transform().rotation()));
        EXPECT_EQ(camera.transform().rotation(), held);
    }
}

// The row and the page share one target, which stays visible as long as either of them is live.
// The view is not a child of the menu, so hiding the menu can reach it only through the two
// components.
TEST(ShowAlong, ShowsItsTargetWhileLiveWhicheverParentHidesIt) {
    testsupport::TestWorld world;
    engine::Object& view = world.createObject("View");
    engine::Object& menu = world.createObject("Menu");
    engine::Object& row = world.createObject("Row", &menu.transform());
    engine::Object& page = world.createObject("Page", &menu.transform());
    // The page is hidden before it gets its component, so the first check also shows that an
    // inactive holder does not hide a view the row is showing.
    page.setActive(false);
    row.addComponent<ShowAlong>().target = view;
    page.addComponent<ShowAlong>().target = view;
    EXPECT_TRUE(view.activeSelf());
    // Opening a page hides the row first, then shows the page: the view stays.
    row.setActive(false);
    page.setActive(true);
    EXPECT_TRUE(view.activeSelf());
    page.setActive(false);
    row.setActive(true);
    EXPECT_TRUE(view.activeSelf());
    menu.setActive(false);
    EXPECT_FALSE(view.activeSelf());
}

TEST(CameraViewport, APartOfTheScreenHasItsOwnAspectAndPixels) {
    testsupport::TestWorld world;
    engine::input().setScreenSize(1080, 1920);
    auto& camera = world.createObject("Showroom Camera").addComponent<engine::Camera>();
    EXPECT_TRUE(camera.fullScreen());
    EXPECT_EQ(camera.pixelRect({1080, 1920}), glm::ivec4(0, 0, 1080, 1920));
    // Position and size are fractions of the screen: 0.1 and 0.8 of 1080 are 108 and 864, 0.4 and
    // 0.25 of 1920 are 768 and 480. The aspect is 864 / 480 = 1.8.
    camera.viewport = {0.1f, 0.4f, 0.8f, 0.25f};
    EXPECT_FALSE(camera.fullScreen());
    EXPECT_NEAR(camera.aspect(), (1080.0f * 0.8f) / (1920.0f * 0.25f), 1e-5f);
    EXPECT_EQ(camera.pixelRect({1080, 1920}), glm::ivec4(108, 768, 864, 480));
    // Scaled render targets take the same fractions of themselves.
    EXPECT_EQ(camera.pixelRect({540, 960}), glm::ivec4(54, 384, 432, 240));
    // A rectangle past the screen is cut to it.
    camera.viewport = {0.5f, -0.5f, 1.0f, 1.0f};
    // On 100 x 100 pixels the rectangle spans x from 50 to 150 and y from -50 to 50. Cutting it to
    // the screen leaves 50 to 100 and 0 to 50.
    EXPECT_EQ(camera.pixelRect({100, 100}), glm::ivec4(50, 0, 50, 50));
}

}  // namespace
