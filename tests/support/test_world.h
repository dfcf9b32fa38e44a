#pragma once
// The world the tests drive: steps whole frames of a fixed frame time and
// holds a finger on the screen, so every suite counts frames the same way.
#include <cmath>

#include <glm/glm.hpp>

#include "platform/engine/input.h"
#include "platform/engine/world.h"

namespace testsupport {

constexpr float kFrame = 1.0f / 60.0f;

class TestWorld : public engine::World {
public:
    explicit TestWorld(float frameTime = kFrame) : frameTime(frameTime) {}

    float frameTime;

    // Whole frames in `seconds`, rounded to the nearest: 0.5 s at 1/60 s is 30 frames.
    int framesIn(float seconds) const { return static_cast<int>(std::lround(seconds / frameTime)); }

    void frames(int count) { frames(count, frameTime); }
    void frames(int count, float each) {
        for (int i = 0; i < count; ++i) frame(each);
    }
    void run(float seconds) { frames(framesIn(seconds)); }

    // Steps until the condition holds or the time is up; true when it held.
    template <class Condition>
    bool runUntil(float seconds, Condition done) {
        for (int i = 0, frames = framesIn(seconds); i < frames; ++i) {
            if (done()) return true;
            frame(frameTime);
        }
        return done();
    }

    // A finger held in the middle of the screen, clear of every control.
    void holdFinger() { holdFingerAt(glm::vec2(engine::input().screenSize()) * 0.5f); }
    void holdFingerAt(glm::vec2 position) { engine::input().touchDown(0, position); }
    void liftFinger() { engine::input().touchUp(0); }
};

}  // namespace testsupport
