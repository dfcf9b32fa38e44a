#include <gtest/gtest.h>

#include <vector>

#include "flow/InputManager.h"
#include "platform/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/ui.h"

namespace {

using NewCarController::InputManager;

constexpr float kWidth = 1080.0f;  // the default screen is 1080 x 1920
constexpr float kFrame = 1 / 60.f;

class InputSteeringTest : public ::testing::Test {
protected:
    void SetUp() override { world.frame(kFrame); }

    // One finger: lands at the first x, then one frame at each further x.
    void dragThrough(const std::vector<float>& xs, float y = 900.0f) {
        input.touchDown(0, {xs.front(), y});
        world.frame(kFrame);
        for (std::size_t i = 1; i < xs.size(); ++i) {
            input.touchMove(0, {xs[i], y});
            world.frame(kFrame);
        }
    }
    void lift() {
        input.touchUp(0);
        world.frame(kFrame);  // the ending touch is still listed this frame
        world.frame(kFrame);
    }

    engine::World world;
    engine::Input& input = world.service<engine::Input>();
    InputManager& steering = world.createObject("Input").addComponent<InputManager>();
};

struct DragCase {
    const char* name;
    std::vector<float> xs;
    float expected;
};

TEST_F(InputSteeringTest, SteeringFollowsSidewaysTravelInScreenWidths) {
    const std::vector<DragCase> cases = {
        {"half a screen right at once", {0, kWidth / 2}, 0.75f},
        {"half a screen right over frames", {0, 108, 216, 324, 432, 540}, 0.75f},
        {"a whole screen right clamps at 1", {0, kWidth / 2, kWidth}, 1.0f},
        {"back left after the clamp loses no time", {0, kWidth, kWidth / 2}, 0.25f},
        {"a quarter screen left", {800, 800 - kWidth / 4}, -0.375f},
        {"touch-down alone adds nothing", {1000}, 0.0f},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        dragThrough(c.xs);
        EXPECT_NEAR(steering.inputXVal, c.expected, 1e-5f);
        lift();
    }
}

TEST_F(InputSteeringTest, VerticalTravelAndANewTouchFarAwayDoNotSteer) {
    dragThrough({100, 100, 100}, 200.0f);
    input.touchMove(0, {100, 1500});
    world.frame(kFrame);
    EXPECT_EQ(steering.inputXVal, 0.0f);
    lift();
    dragThrough({900});  // lands far from where the last finger was
    EXPECT_EQ(steering.inputXVal, 0.0f);
}

struct LiftCase {
    const char* name;
    float dragX;  // from the middle of the screen
    float timeScale;
};

// A value left over after the finger lifts would drift the car at the next touch.
TEST_F(InputSteeringTest, LiftingTheFingerReturnsToZeroOnBothSides) {
    const std::vector<LiftCase> cases = {
        {"from the left", -0.4f * kWidth, 1.0f},
        {"from the right", 0.4f * kWidth, 1.0f},
        {"from the right while paused", 0.4f * kWidth, 0.0f},
    };
    for (const LiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        world.time().timeScale = 1.0f;
        dragThrough({540, 540 + c.dragX});
        EXPECT_NEAR(std::fabs(steering.inputXVal), 0.6f, 1e-5f);
        world.time().timeScale = c.timeScale;
        lift();
        EXPECT_EQ(steering.inputXVal, 0.0f);
        EXPECT_FALSE(steering.m_HasInput);
        // The next touch starts from the middle, not from a leftover.
        dragThrough({300});
        EXPECT_EQ(steering.inputXVal, 0.0f);
        lift();
    }
}

TEST_F(InputSteeringTest, FingerOverTheInterfaceDoesNotSteer) {
    engine::Object& canvasObject = world.createObject("Canvas");
    canvasObject.addComponent<engine::Canvas>();
    engine::Object& panel = world.createObject("Panel", &canvasObject.transform());
    panel.addComponent<engine::Image>().place({0, 0}, {0.5f, 1}, {0, 0}, {0, 0});  // the left half
    world.frame(kFrame);

    EXPECT_TRUE(steering.isPointerOverUI({200, 900, 0}));
    EXPECT_FALSE(steering.isPointerOverUI({800, 900, 0}));

    dragThrough({100, 300, 500});  // on the panel all the way
    EXPECT_EQ(steering.inputXVal, 0.0f);
    EXPECT_TRUE(steering.m_HasInput);
    input.touchMove(0, {716, 900});  // off the panel: counts from the last frame only
    world.frame(kFrame);
    EXPECT_NEAR(steering.inputXVal, 1.5f * 216 / kWidth, 1e-5f);
    input.touchMove(0, {400, 900});  // back over it: no steering this frame
    world.frame(kFrame);
    EXPECT_EQ(steering.inputXVal, 0.0f);
}

TEST_F(InputSteeringTest, OneInstanceSetsTheFrameRateAndTakesTheSensitivity) {
    EXPECT_EQ(&InputManager::Instance(), &steering);
    EXPECT_EQ(world.application().targetFrameRate, 60);
    engine::Object& second = world.createObject("Second input");
    second.addComponent<InputManager>();
    world.frame(kFrame);
    EXPECT_EQ(world.findByName("Second input"), nullptr);
    EXPECT_EQ(&InputManager::Instance(), &steering);

    steering.setSensitivity(3.0f);
    dragThrough({0, kWidth / 4});
    EXPECT_NEAR(steering.inputXVal, 0.75f, 1e-5f);
}

}  // namespace
