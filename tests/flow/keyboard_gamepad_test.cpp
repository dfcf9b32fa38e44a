#include <gtest/gtest.h>

#include "flow/InputManager.h"
#include "flow/KeyboardGamepadInput.h"
#include "platform/engine.h"
#include "platform/engine/input.h"
#include "tests/support/test_world.h"

namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Key;
using NewCarController::InputManager;
using NewCarController::KeyboardGamepadInput;

constexpr float kFrame = 1.0f / 60.0f;

// The touch steering and the keys-and-gamepad component, fed through the input layer.
class KeyboardGamepadTest : public ::testing::Test {
protected:
    void SetUp() override { world.frame(kFrame); }
    testsupport::TestWorld world;
    engine::Input& input = world.service<engine::Input>();
    InputManager& steering = world.createObject("Input").addComponent<InputManager>();
    KeyboardGamepadInput& keys = world.createObject("Keys").addComponent<KeyboardGamepadInput>();
};

TEST_F(KeyboardGamepadTest, HeldKeysSwingTheSteeringOverAtTheSensitivitysPace) {
    steering.setSensitivity(2.0f);
    input.keyDown(Key::Right);
    world.frames(6);  // 1.5 × 2 per second for a tenth of a second
    EXPECT_NEAR(steering.inputXVal, 0.3f, 1e-4f);
    world.frames(30);
    EXPECT_FLOAT_EQ(steering.inputXVal, 1.0f);
    input.keyUp(Key::Right);
    world.frames(1);
    EXPECT_EQ(steering.inputXVal, 0.0f) << "letting go centres the car";

    steering.setSensitivity(4.0f);
    input.keyDown(Key::Left);
    world.frames(6);
    EXPECT_NEAR(steering.inputXVal, -0.6f, 1e-4f);
    input.keyUp(Key::Left);
    world.frames(1);
}

struct StickCase {
    float stick;
    float sensitivity;
    float steer;
};

TEST_F(KeyboardGamepadTest, TheStickSteersPastItsDeadZoneScaledByTheSensitivity) {
    input.gamepadConnect();
    const StickCase cases[] = {
        {0.1f, 2.0f, 0.0f}, {-1.0f, 2.0f, -1.0f}, {0.575f, 2.0f, 0.5f}, {0.575f, 1.0f, 0.25f}, {0.575f, 5.0f, 1.0f},
    };
    for (const StickCase& c : cases) {
        SCOPED_TRACE(c.stick);
        steering.setSensitivity(c.sensitivity);
        input.gamepadAxisMoved(GamepadAxis::LeftX, c.stick);
        world.frames(1);
        EXPECT_NEAR(steering.inputXVal, c.steer, 1e-4f);
    }
    input.gamepadDisconnect();
    world.frames(1);
    EXPECT_EQ(steering.inputXVal, 0.0f);
}

TEST_F(KeyboardGamepadTest, KeysTriggerAndButtonHoldTheThrottle) {
    struct Hold {
        const char* name;
        void (*press)(engine::Input&);
        void (*release)(engine::Input&);
    };
    const Hold holds[] = {
        {"Up", [](engine::Input& i) { i.keyDown(Key::Up); }, [](engine::Input& i) { i.keyUp(Key::Up); }},
        {"Space", [](engine::Input& i) { i.keyDown(Key::Space); }, [](engine::Input& i) { i.keyUp(Key::Space); }},
        {"A", [](engine::Input& i) { i.gamepadButtonDown(GamepadButton::A); },
         [](engine::Input& i) { i.gamepadButtonUp(GamepadButton::A); }},
        {"trigger", [](engine::Input& i) { i.gamepadAxisMoved(GamepadAxis::RightTrigger, 0.8f); },
         [](engine::Input& i) { i.gamepadAxisMoved(GamepadAxis::RightTrigger, 0.0f); }},
    };
    input.gamepadConnect();
    for (const Hold& hold : holds) {
        SCOPED_TRACE(hold.name);
        hold.press(input);
        world.frames(2);
        EXPECT_TRUE(steering.driveHeld);
        hold.release(input);
        world.frames(2);
        EXPECT_FALSE(steering.driveHeld);
    }
}

TEST_F(KeyboardGamepadTest, TouchSteeringStandsWhileNoKeyOrStickIsUsed) {
    input.touchDown(0, {100.0f, 900.0f});
    world.frames(1);
    input.touchMove(0, {370.0f, 900.0f});  // a quarter of the 1080-pixel screen at 1.5
    world.frames(1);
    EXPECT_NEAR(steering.inputXVal, 0.375f, 1e-4f);
    world.frames(3);
    EXPECT_NEAR(steering.inputXVal, 0.375f, 1e-4f);
}

}  // namespace
