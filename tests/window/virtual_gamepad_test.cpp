// The window's gamepad reader on SDL's virtual game controller: its stick,
// triggers and buttons reach the input service as the engine's gamepad, and
// rumbles reach the motors only where the controller has them.
#ifdef RACER_HAS_WINDOW
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/backend/sdl/gamepad.h"
#include "platform/engine.h"
#include "platform/engine/haptics.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"

namespace {

using engine::GamepadAxis;
using engine::GamepadButton;

struct MotorCall {
    Uint16 low, high;
};

int recordRumble(void* calls, Uint16 low, Uint16 high) {
    static_cast<std::vector<MotorCall>*>(calls)->push_back({low, high});
    return 0;
}

class VirtualGamepadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Our own hold on the subsystem, so the virtual device outlives the reader.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            GTEST_SKIP() << "SDL cannot start its game controllers here: " << SDL_GetError();
        subsystemStarted_ = true;
        reader = std::make_unique<engine::sdl::Gamepad>();
        haptics.setDevice(reader->device());
    }
    void TearDown() override {
        haptics.setDevice({});
        if (joystick_) SDL_JoystickClose(joystick_);
        if (deviceIndex_ >= 0) SDL_JoystickDetachVirtual(deviceIndex_);
        reader.reset();
        if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        // As the window does on closing: SDL lets go of what it holds process-wide (its D-Bus connection).
        SDL_Quit();
    }

    // A standard controller, with rumble motors or without.
    void plugIn(bool withRumble) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test Pad";
        if (withRumble) {
            desc.userdata = &motorCalls;
            desc.Rumble = recordRumble;
        }
        deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(deviceIndex_, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(deviceIndex_);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
        pump();
    }
    // SDL's events through the reader, as the window's loop does, then a frame.
    void pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) reader->handle(event, input);
        world.frame(1.0f / 60.0f);
    }
    void moveAxis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
    void setButton(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    }

    engine::World world;
    engine::Input& input = world.service<engine::Input>();
    engine::Haptics& haptics = world.service<engine::Haptics>();
    std::unique_ptr<engine::sdl::Gamepad> reader;
    std::vector<MotorCall> motorCalls;

private:
    bool subsystemStarted_ = false;
    int deviceIndex_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(VirtualGamepadTest, StickTriggersAndButtonsReachTheInput) {
    plugIn(false);
    ASSERT_TRUE(reader->connected());
    EXPECT_TRUE(input.gamepadConnected());

    moveAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    moveAxis(SDL_CONTROLLER_AXIS_LEFTY, -16384);  // SDL's up is negative
    moveAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    setButton(SDL_CONTROLLER_BUTTON_X, true);
    setButton(SDL_CONTROLLER_BUTTON_START, true);
    pump();
    EXPECT_FLOAT_EQ(input.gamepadAxis(GamepadAxis::LeftX), -1.0f);
    EXPECT_NEAR(input.gamepadAxis(GamepadAxis::LeftY), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(input.gamepadAxis(GamepadAxis::RightTrigger), 1.0f);
    EXPECT_EQ(input.gamepadAxis(GamepadAxis::LeftTrigger), 0.0f);
    EXPECT_TRUE(input.gamepadButtonWentDown(GamepadButton::X));
    EXPECT_TRUE(input.gamepadButtonHeld(GamepadButton::Start));
    EXPECT_FALSE(input.gamepadButtonHeld(GamepadButton::A));

    moveAxis(SDL_CONTROLLER_AXIS_LEFTX, 16384);
    moveAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);  // a trigger's rest on the raw axis
    setButton(SDL_CONTROLLER_BUTTON_X, false);
    pump();
    EXPECT_NEAR(input.gamepadAxis(GamepadAxis::LeftX), 0.5f, 1e-3f);
    EXPECT_EQ(input.gamepadAxis(GamepadAxis::RightTrigger), 0.0f);
    EXPECT_TRUE(input.gamepadButtonWentUp(GamepadButton::X));
    EXPECT_TRUE(input.gamepadButtonHeld(GamepadButton::Start));
}

TEST_F(VirtualGamepadTest, RumbleWithoutMotorsIsDroppedWithoutALogLine) {
    plugIn(false);
    ASSERT_TRUE(reader->connected());
    EXPECT_FALSE(haptics.hasRumble());
    const std::size_t linesBefore = engine::log::lines().size();
    for (int crash = 0; crash < 50; ++crash) haptics.rumble({0.8f, 0.4f, 0.3f});
    pump();
    EXPECT_EQ(engine::log::lines().size(), linesBefore);
}

TEST_F(VirtualGamepadTest, RumbleReachesTheMotorsOfAControllerThatHasThem) {
    plugIn(true);
    ASSERT_TRUE(haptics.hasRumble());
    haptics.rumble({1.0f, 0.5f, 0.3f});
    ASSERT_EQ(motorCalls.size(), 1u);
    EXPECT_EQ(motorCalls[0].low, 65535);
    EXPECT_EQ(motorCalls[0].high, 32768);
}

}  // namespace
#endif
