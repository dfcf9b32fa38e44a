// The classic race on the keyboard and a gamepad: drive, steer, pause.
#include "legacy/ClassicPause.h"
#include "tests/legacy/legacy_fixture.h"

namespace legacy_test {
namespace {

using engine::Key;

TEST_F(LegacyRace, UpDrivesTheCarIntoTheRaceAndTheArrowsSteer) {
    load();
    engine::Input& input = engine::input();
    MobileControlls& controls = GameManager::instance->mobileControls.get();
    input.keyDown(Key::Up);
    ASSERT_TRUE(runUntil(15.0f, [&] { return panelShown(legacy_rules::Gameplay); }))
        << "a held key drives past the race start as a held finger does";
    EXPECT_EQ(controls.inputYVal, 1.0f);

    input.keyDown(Key::Left);
    run(0.2f);
    EXPECT_LT(controls.inputXVal, 0.0f);
    input.keyUp(Key::Left);
    input.keyDown(Key::Right);
    run(0.5f);  // swinging over from the left first
    EXPECT_GT(controls.inputXVal, 0.0f);
    input.keyUp(Key::Right);
    frame();
    EXPECT_EQ(controls.inputXVal, 0.0f);

    input.keyUp(Key::Up);
    frame();
    EXPECT_EQ(controls.inputYVal, 0.0f) << "letting go closes the throttle";
}

TEST_F(LegacyRace, PauseKeysStopTheRaceAndResumeItButNotOnTheMenu) {
    load();
    engine::Input& input = engine::input();
    ClassicPause& pause = *world->findFirst<ClassicPause>();
    input.keyDown(Key::P);
    frame();
    input.keyUp(Key::P);
    frame();
    EXPECT_FALSE(pause.paused()) << "the menu has nothing to pause";

    startRace();
    ClassicPause& racing = *world->findFirst<ClassicPause>();
    struct Press {
        std::function<void()> down, up;
    };
    const Press presses[] = {
        {[&] { input.keyDown(Key::P); }, [&] { input.keyUp(Key::P); }},
        {[&] { input.keyDown(Key::Escape); }, [&] { input.keyUp(Key::Escape); }},
        {[&] { input.gamepadButtonDown(engine::GamepadButton::Start); },
         [&] { input.gamepadButtonUp(engine::GamepadButton::Start); }},
    };
    input.gamepadConnect();
    for (const Press& press : presses) {
        press.down();
        frame();
        press.up();
        EXPECT_TRUE(racing.paused());
        EXPECT_EQ(world->time().timeScale, 0.0f);
        const float percent = static_cast<float>(physics(player()).trackSample().percent);
        run(0.5f);
        EXPECT_FLOAT_EQ(static_cast<float>(physics(player()).trackSample().percent), percent) << "the car stands";
        press.down();
        frame();
        press.up();
        frame();
        EXPECT_FALSE(racing.paused());
        EXPECT_EQ(world->time().timeScale, 1.0f);
    }
}

TEST_F(LegacyRace, HomeFromThePauseGoesBackToTheClassicMenuRunning) {
    startRace();
    ClassicPause& pause = *world->findFirst<ClassicPause>();
    pause.Pause();
    EXPECT_TRUE(engine::audio().paused());
    pause.Home();
    run(0.1f);
    EXPECT_EQ(world->time().timeScale, 1.0f);
    EXPECT_FALSE(engine::audio().paused());
    EXPECT_TRUE(panelShown(legacy_rules::MainMenu));
    EXPECT_FALSE(world->findFirst<ClassicPause>()->paused());
}

}  // namespace
}  // namespace legacy_test
