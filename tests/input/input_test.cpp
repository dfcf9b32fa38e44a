#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/input_script.h"
#include "platform/engine.h"
#include "platform/engine/input.h"

namespace {

using engine::Key;
using engine::TouchPhase;
using engine::headless::InputScript;

class InputTest : public ::testing::Test {
protected:
    engine::Input& input() { return world.service<engine::Input>(); }
    // Plays the script and writes down, per frame, each touch as "<finger><phase letter>".
    std::vector<std::string> phasesOf(const InputScript& script, int frames) {
        script.play(input());
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            world.frame(1 / 60.f);
            std::string frame;
            // The letter is picked by the phase's numeric value, so reordering TouchPhase would
            // change these strings.
            for (const auto& t : input().touches())
                frame += std::to_string(t.fingerId) + "BMSEC"[static_cast<int>(t.phase)];
            seen.push_back(frame);
        }
        return seen;
    }
    engine::World world;
};

TEST_F(InputTest, TouchPhasesFollowTheScript) {
    const auto seen = phasesOf(InputScript()
                                   .touchDown(0, 0, {100, 100})
                                   .touchMove(1, 0, {150, 100})
                                   .touchDown(2, 1, {500, 500})
                                   .touchUp(3, 0)
                                   .touchCancel(4, 1),
                               6);
    // A finger with no event reads as S, as finger 0 does in frame 2 while finger 1 lands. A
    // lifted or cancelled touch is listed for one frame more and then gone, which leaves the last
    // frame empty.
    EXPECT_EQ(seen, (std::vector<std::string>{"0B", "0M", "0S1B", "0E1S", "1C", ""}));
}

TEST_F(InputTest, ATapWithinOneFrameIsStillSeenLanding) {
    InputScript script;
    script.touchDown(0, 0, {10, 20}).touchUp(0, 0);
    script.play(input());
    world.frame(1 / 60.f);
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input().pointerWentDown());
    EXPECT_TRUE(input().pointerHeld());
    world.frame(1 / 60.f);
    // The lift was scripted for frame 0 too, but it is reported a frame later so that the landing
    // is not lost. The position can still be read in this frame.
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input().pointerWentUp());
    EXPECT_FALSE(input().pointerHeld());
    EXPECT_EQ(input().pointerPosition(), glm::vec2(10, 20));
    EXPECT_THROW(input().touch(1), engine::ContentError);
}

TEST_F(InputTest, PrimaryPointerFollowsTheFirstFingerOnly) {
    InputScript script;
    // The first finger has id 3, so the primary pointer has to go by landing order and not by id
    // 0.
    script.touchDown(0, 3, {100, 100}).touchDown(1, 4, {900, 900}).touchMove(2, 4, {800, 800}).touchUp(3, 3);
    script.play(input());
    world.frame(1 / 60.f);
    EXPECT_TRUE(input().pointerWentDown());
    world.frame(1 / 60.f);
    EXPECT_FALSE(input().pointerWentDown()) << "a second finger is not a new press";
    world.frame(1 / 60.f);
    // Finger 4 moved in this very frame, and the pointer must not follow it.
    EXPECT_EQ(input().pointerPosition(), glm::vec2(100, 100));
    world.frame(1 / 60.f);
    EXPECT_TRUE(input().pointerWentUp());
    // The lifted finger 3 still counts in the frame that reports its end.
    EXPECT_EQ(input().touchCount(), 2) << "finger 4 still down";
}

TEST_F(InputTest, WithMultiTouchOffOnlyOneFingerIsTracked) {
    input().setMultiTouchEnabled(false);
    const auto seen = phasesOf(
        InputScript().touchDown(0, 0, {1, 1}).touchDown(1, 1, {2, 2}).touchUp(2, 0).touchDown(3, 2, {3, 3}), 4);
    EXPECT_EQ(seen, (std::vector<std::string>{"0B", "0S", "0E", "2B"}));
}

TEST_F(InputTest, KeysGoDownAreHeldAndComeUp) {
    InputScript script;
    script.keyDown(0, Key::R).keyUp(2, Key::R).keyDown(3, Key::U).keyUp(3, Key::U);
    script.play(input());
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        world.frame(1 / 60.f);
        std::string frame;
        for (Key k : {Key::R, Key::U}) {
            const char* name = k == Key::R ? "R" : "U";
            if (input().keyWentDown(k)) frame += std::string(name) + "v";
            if (input().keyHeld(k)) frame += std::string(name) + "h";
            if (input().keyWentUp(k)) frame += std::string(name) + "^";
        }
        seen.push_back(frame);
    }
    // The frame of a press already counts as held, the frame of a release does not. U goes down
    // and up within frame 3, so its release is reported in frame 4.
    EXPECT_EQ(seen, (std::vector<std::string>{"RvRh", "Rh", "R^", "UvUh", "U^"}));
}

}  // namespace
