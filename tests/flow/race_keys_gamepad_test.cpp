// Whole races on the keyboard and on a gamepad, headless: the real race scene,
// its controls fed through the input layer as the window's SDL readers feed
// them. Each way of playing starts the race from the menu page, drives and
// steers the player's car, and fires nitro, raises the shield and pauses.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "flow/UIManager.h"
#include "garage/GameData.h"
#include "platform/engine/audio.h"
#include "platform/engine/input.h"
#include "race/CarSplineMover.h"
#include "race/NewCarUserControl.h"
#include "tests/support/race_fixture.h"

namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Input;
using engine::Key;

// A long straight along +z, so the player's car is x across the road and z along it.
const std::string kStraight =
    R"({ "name": "Straight", "road": { "width": 24, "points": [[0,0,0], [0,0,1000], [0,0,2000]] },
    "lanes": [ { "offset": 0, "player": true } ], "checkpoints": [0.1, 0.5], "finish": 0.95 })";

// A key, a gamepad button, or a gamepad axis pushed to a value.
struct Control {
    // The kind tells which enum the id belongs to, and press and release cast it back to that
    // enum. The value counts for an axis only; keys and buttons ignore it.
    enum class Kind { Key, Button, Axis } kind;
    int id;
    float value = 1.0f;

    void press(Input& input) const {
        switch (kind) {
            case Kind::Key:
                input.keyDown(static_cast<Key>(id));
                break;
            case Kind::Button:
                input.gamepadButtonDown(static_cast<GamepadButton>(id));
                break;
            case Kind::Axis:
                input.gamepadAxisMoved(static_cast<GamepadAxis>(id), value);
                break;
        }
    }
    // An axis has no release event, so it is moved back to 0. Left and right of the gamepad scheme
    // share LeftX, so releasing either one centres the stick for both.
    void release(Input& input) const {
        switch (kind) {
            case Kind::Key:
                input.keyUp(static_cast<Key>(id));
                break;
            case Kind::Button:
                input.gamepadButtonUp(static_cast<GamepadButton>(id));
                break;
            case Kind::Axis:
                input.gamepadAxisMoved(static_cast<GamepadAxis>(id), 0.0f);
                break;
        }
    }
};

Control key(Key k) { return {Control::Kind::Key, static_cast<int>(k)}; }
Control button(GamepadButton b) { return {Control::Kind::Button, static_cast<int>(b)}; }
Control axis(GamepadAxis a, float value) { return {Control::Kind::Axis, static_cast<int>(a), value}; }

struct Scheme {
    const char* name;
    bool gamepad;
    Control start;  // pressed on the menu page, then let go unless it is also the drive
    Control drive;
    Control left, right;
    Control nitro, shield;
    std::vector<Control> pause;  // each pauses and, pressed again, resumes
};

// GoogleTest finds this overload by argument lookup and prints the scheme's name in its messages,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const Scheme& scheme, std::ostream* out) { *out << scheme.name; }

const Scheme kSchemes[] = {
    {"KeyboardUp",
     false,
     key(Key::Up),
     key(Key::Up),
     key(Key::Left),
     key(Key::Right),
     key(Key::N),
     key(Key::S),
     {key(Key::P), key(Key::Escape)}},
    {"KeyboardSpace",
     false,
     key(Key::Space),
     key(Key::Space),
     key(Key::Left),
     key(Key::Right),
     key(Key::N),
     key(Key::S),
     {key(Key::P), key(Key::Escape)}},
    {"GamepadStickAndTrigger",
     true,
     button(GamepadButton::A),
     axis(GamepadAxis::RightTrigger, 0.8f),
     axis(GamepadAxis::LeftX, -1.0f),
     axis(GamepadAxis::LeftX, 1.0f),
     button(GamepadButton::X),
     button(GamepadButton::Y),
     {button(GamepadButton::Start)}},
};

class RaceControls : public content_tests::RaceFixture, public ::testing::WithParamInterface<Scheme> {
protected:
    void SetUp() override {
        GameData::SetCurrentNitroBoosts(2);
        GameData::SetCurrentShields(2);
        build(kStraight);
        if (GetParam().gamepad) input().gamepadConnect();
        world.frame(testsupport::kFrame);
    }
    Input& input() { return world.service<Input>(); }
    void tap(const Control& control) {
        control.press(input());
        world.frame(testsupport::kFrame);
        control.release(input());
        world.frame(testsupport::kFrame);
    }
    // Starts the race from the menu page and holds the drive.
    void startDriving() {
        const Scheme& scheme = GetParam();
        scheme.start.press(input());
        world.frame(testsupport::kFrame);
        if (scheme.drive.kind != scheme.start.kind || scheme.drive.id != scheme.start.id) {
            scheme.start.release(input());
            scheme.drive.press(input());
        }
    }
    bool playing(const char* music) {
        const engine::Object* object = world.findByName(music);
        return object && object->activeInHierarchy() && object->getComponent<engine::AudioSource>()->isPlaying();
    }
    float sideways() { return player().carPhysicalBody->transform().position().x; }
    float along() { return player().carPhysicalBody->transform().position().z; }
    NewCarController::UIManager& hud() { return scene.ui.get(); }
    NewCarUserControl& control() { return player().myCarControl.get(); }
};

TEST_P(RaceControls, StartFromTheMenuDriveAndSteerBothWays) {
    const Scheme& scheme = GetParam();
    ASSERT_TRUE(hud().gameMenuPage->activeInHierarchy());
    world.run(0.5f);
    EXPECT_EQ(player().CurrentSpeed(), 0.0f) << "nothing drives before the start";
    EXPECT_TRUE(playing("Menu Music"));

    startDriving();
    EXPECT_FALSE(hud().gameMenuPage->activeInHierarchy()) << "the start press leaves the menu page";
    world.run(2.0f);
    EXPECT_TRUE(scene.gameManager->gameStarted);
    EXPECT_TRUE(playing("Race Music")) << "the race music takes over from the menu's";
    EXPECT_FALSE(playing("Menu Music"));
    const float cruising = player().CurrentSpeed();
    EXPECT_GT(cruising, 10.0f);

    // The steering moves the car's line across the road, and the line stays where it was steered to.
    const float straightAhead = sideways();
    scheme.right.press(input());
    world.run(0.6f);
    scheme.right.release(input());
    EXPECT_GT(sideways(), straightAhead + 0.5f) << "right moves the car to the right of the road";
    scheme.left.press(input());
    world.run(2.5f);
    scheme.left.release(input());
    EXPECT_LT(sideways(), straightAhead - 0.5f) << "left moves it across to the left";

    const float beforeLettingGo = player().CurrentSpeed();
    scheme.drive.release(input());
    world.run(1.0f);
    EXPECT_LT(player().CurrentSpeed(), beforeLettingGo) << "letting go of the drive slows the car";
}

TEST_P(RaceControls, NitroShieldAndPauseActOnTheRunningRace) {
    const Scheme& scheme = GetParam();
    // The stock is full here, so only the menu page can be what stops the boost. The same tap
    // after the start does spend one.
    tap(scheme.nitro);
    EXPECT_EQ(GameData::GetCurrentNitroBoosts(), 2) << "nothing is spent on the menu page";
    startDriving();
    world.run(0.5f);

    tap(scheme.nitro);
    EXPECT_TRUE(control().isInBoost);
    EXPECT_EQ(GameData::GetCurrentNitroBoosts(), 1);
    EXPECT_EQ(hud().currentNitroBoosts->text(), "1");
    // The raised top speed has to be read while the boost is on, for the comparison after it ends.
    const float boostedTop = player().maxSpeedKmH;
    world.run(control().maxBoostTime * 0.5f);
    EXPECT_TRUE(control().isInBoost) << "the boost runs on";
    EXPECT_GT(player().CurrentSpeedInKMPH(), 0.0f);
    // Half of maxBoostTime has already run, so waiting up to one more full length leaves ample
    // room for the boost to end. The test stops here if it doesn't, since the next check compares
    // speeds after the boost.
    ASSERT_TRUE(world.runUntil(control().maxBoostTime, [&] { return !control().isInBoost; }));
    EXPECT_LT(player().maxSpeedKmH, boostedTop) << "the top speed comes back down after the boost";

    tap(scheme.shield);
    EXPECT_TRUE(control().isInShield);
    EXPECT_TRUE(control().shiedObject->activeSelf());
    EXPECT_EQ(GameData::GetCurrentShields(), 1);

    // Each round ends with the race running again, so the next control, such as Escape after P,
    // starts from the same state as the first.
    for (const Control& pause : scheme.pause) {
        tap(pause);
        EXPECT_EQ(world.time().timeScale, 0.0f);
        EXPECT_TRUE(hud().settingsP->activeInHierarchy());
        // The place is taken after the pause has set in. Frames go on during the tap and the half
        // second that follow, but with a time scale of 0 the car must not move at all, so the
        // comparison is exact.
        const float at = along();
        tap(scheme.nitro);
        world.run(0.5f);
        EXPECT_EQ(along(), at) << "a paused race stands still";
        EXPECT_EQ(GameData::GetCurrentNitroBoosts(), 1) << "no boost while paused";

        tap(pause);
        EXPECT_EQ(world.time().timeScale, 1.0f);
        EXPECT_FALSE(hud().settingsP->activeInHierarchy());
        world.run(0.3f);
        EXPECT_GT(along(), at) << "the race runs again";
    }
}

// The generator puts the scheme's name at the end of each test name in place of an index.
// GoogleTest accepts only letters, digits and underscores there and needs the names to differ, so
// a new scheme has to keep to both.
INSTANTIATE_TEST_SUITE_P(KeysAndGamepad, RaceControls, ::testing::ValuesIn(kSchemes),
                         [](const ::testing::TestParamInfo<Scheme>& info) { return std::string(info.param.name); });

}  // namespace
