// Scripted input files: malformed steps name their line; steps and drags
// reach the input service at their times.
#ifdef RACER_HAS_WINDOW
#include <gtest/gtest.h>

#include <sstream>

#include "engine/backend/sdl/scripted_input.h"
#include "platform/engine.h"
#include "platform/engine/input.h"

namespace {

using engine::sdl::ScriptedInput;

TEST(ScriptedInput, MalformedStepsNameTheirLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    for (const Case c : {Case{"0.5 down 0.5\n", "script:1: 'down' needs a position"},
                         Case{"# a comment\n\nsoon down 0.5 0.5\n", "script:3: a step starts with its time"},
                         Case{"1 hover 0.5 0.5\n", "script:1: unknown action 'hover'"},
                         Case{"1 key Banana\n", "script:1: 'key' needs a key name"},
                         Case{"2 drag 1 0 0 1 1\n", "script:1: 'drag' needs an end time after its start"},
                         Case{"1 up now\n", "script:1: unexpected 'now'"}}) {
        std::istringstream in(c.text);
        try {
            ScriptedInput::parse(in, "script");
            // Reached only when parse accepts the text. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const engine::sdl::ScriptError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
    }
}

TEST(ScriptedInput, ADirectoryIsNoScript) {
    // On Linux a directory can be opened as a file stream and fails only when read, so it is a
    // different case from a path that does not exist.
    EXPECT_THROW(ScriptedInput::load("."), engine::sdl::ScriptError);
    EXPECT_THROW(ScriptedInput::load("/no/such/script"), engine::sdl::ScriptError);
}

TEST(ScriptedInput, PlaysStepsAndDragsAtTheirTimes) {
    engine::World world;
    engine::Input& input = world.service<engine::Input>();
    // Script positions are fractions of the screen: 0.2 0.5 becomes (200, 250) here.
    input.setScreenSize(1000, 500);
    std::istringstream in("0.1 down 0.2 0.5\n0.2 drag 0.4 0.2 0.5 0.6 0.5\n0.5 up\n0.6 key Escape\n");
    ScriptedInput script = ScriptedInput::parse(in, "script");
    // The script plays before the frame so that the frame picks up its input. Script time is the
    // absolute value passed in, independent of the 1/60 second frame step.
    const auto frameAt = [&](double seconds) {
        script.play(input, seconds);
        world.frame(1.0f / 60.0f);
    };
    frameAt(0.0);
    EXPECT_FALSE(input.pointerHeld());
    frameAt(0.1);
    EXPECT_TRUE(input.pointerWentDown());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(200.0f, 250.0f));
    frameAt(0.3);
    EXPECT_NEAR(input.pointerPosition().x, 400.0f, 0.5f);  // half way through the drag
    // The drag ended at 0.4 and no step falls at this time, so the pointer must rest at the drag's
    // end, 0.6 of 1000 pixels.
    frameAt(0.45);
    EXPECT_NEAR(input.pointerPosition().x, 600.0f, 0.5f);
    frameAt(0.5);
    EXPECT_TRUE(input.pointerWentUp());
    frameAt(0.6);
    EXPECT_TRUE(input.keyWentDown(engine::Key::Escape));
    frameAt(0.7);
    // The script has no release for Escape, so a key step must let go of the key by itself.
    EXPECT_FALSE(input.keyHeld(engine::Key::Escape));
    EXPECT_TRUE(script.finished());
}

}  // namespace
#endif
