#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/engine.h"
#include "tests/support/test_world.h"

namespace {

// Records at which frame each of its waits ended.
class Waiter : public engine::Component {
public:
    std::vector<std::uint64_t> scaledDone, realDone, delayedDone;
    int nextFrameSteps = 0;

    // This runs in the first world.frame and not in addComponent, so a time scale set between the
    // two already holds for every wait.
    void onStart() override {
        startRoutine(scaled());
        startRoutine(real());
        startRoutine(everyFrame());
        after(1.0f, [this] { delayedDone.push_back(world().time().frameCount); });
    }

private:
    engine::Routine scaled() {
        co_await engine::seconds(1.0f);
        scaledDone.push_back(world().time().frameCount);
    }
    engine::Routine real() {
        co_await engine::realSeconds(1.0f);
        realDone.push_back(world().time().frameCount);
    }
    // The count goes up before the wait, so the starting frame counts too and 70 frames give 70
    // steps. The loop never returns; it ends only when it is stopped from outside.
    engine::Routine everyFrame() {
        for (;;) {
            ++nextFrameSteps;
            co_await engine::nextFrame();
        }
    }
};

struct WaitCase {
    const char* name;
    float timeScale;
    bool scaledEnds;  // within 70 frames of 1/60 s
};

class TimeScaleTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(TimeScaleTest, ScaledWaitsFreezeAndRealWaitsRun) {
    testsupport::TestWorld world;
    auto& waiter = world.createObject("w").addComponent<Waiter>();
    world.time().timeScale = GetParam().timeScale;
    world.frames(70);
    EXPECT_EQ(waiter.scaledDone.size(), GetParam().scaledEnds ? 1u : 0u);
    EXPECT_EQ(waiter.delayedDone.size(), GetParam().scaledEnds ? 1u : 0u);
    ASSERT_EQ(waiter.realDone.size(), 1u);
    EXPECT_EQ(waiter.realDone[0], 61u);  // started in frame 1, one real second later
    if (GetParam().scaledEnds) {
        EXPECT_EQ(waiter.scaledDone[0], 61u);
        EXPECT_EQ(waiter.delayedDone[0], 61u);
    }
    // Frame-by-frame routines run every frame, whatever the scale.
    EXPECT_EQ(waiter.nextFrameSteps, 70);
}

// The case name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Scales, TimeScaleTest,
                         ::testing::Values(WaitCase{"normal", 1.0f, true}, WaitCase{"paused", 0.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoutineTest, EndsWithItsComponentOrByHandle) {
    testsupport::TestWorld world;
    auto& object = world.createObject("w");
    auto& waiter = object.addComponent<Waiter>();
    world.frame(1 / 60.f);
    object.setActive(false);  // deactivation ends the routines
    world.frames(5);
    EXPECT_EQ(waiter.nextFrameSteps, 1);

    struct Looper : engine::Component {
        int steps = 0;
        engine::RoutineHandle handle;
        void onStart() override { handle = startRoutine(loop()); }
        engine::Routine loop() {
            for (;;) {
                ++steps;
                co_await engine::nextFrame();
            }
        }
    };
    auto& looper = world.createObject("l").addComponent<Looper>();
    world.frame(1 / 60.f);
    world.frame(1 / 60.f);
    looper.stopRoutine(looper.handle);
    world.frame(1 / 60.f);
    EXPECT_EQ(looper.steps, 2);
    engine::destroy(looper.object());
    world.frame(1 / 60.f);  // a destroyed owner leaves nothing behind to resume
}

TEST(PhysicsStepTest, FixedStepsThroughAnAccumulator) {
    testsupport::TestWorld world;
    struct Stepper : engine::Component {
        int steps = 0;
        float stepDelta = 0;
        void onPhysicsStep() override {
            ++steps;
            stepDelta = engine::time().deltaTime;
        }
    };
    auto& stepper = world.createObject("s").addComponent<Stepper>();
    world.frames(60);
    EXPECT_NEAR(stepper.steps, 50, 1);  // one second of 0.02 s steps
    EXPECT_FLOAT_EQ(stepper.stepDelta, 0.02f);
    const int before = stepper.steps;
    world.frame(0.3f);  // a hitch: at most five steps in one frame
    EXPECT_EQ(stepper.steps - before, 5);
    world.time().timeScale = 0.0f;
    world.frame(0.1f);
    EXPECT_EQ(stepper.steps - before, 5);
}

TEST(FrameTimeTest, AFrameTimeOrScaleThatIsNotAFinitePositiveNumberCountsAsNone) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    for (const float bad : {nan, -nan, inf, -inf, -0.5f}) {
        engine::World world;
        world.frame(bad);
        EXPECT_EQ(world.time().deltaTime, 0.0f) << bad;
        EXPECT_EQ(world.time().measuredDeltaTime, 0.0f) << bad;
        EXPECT_EQ(world.time().unscaledTime, 0.0) << bad;
        world.time().timeScale = bad;
        world.frame(1 / 60.f);
        EXPECT_EQ(world.time().deltaTime, 0.0f) << bad;
        EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 1 / 60.f) << bad;
    }
}

TEST(RandomTest, SeededRangesRepeatAndStayInBounds) {
    // Each draw advances its generator, so both must be asked for the same ranges in the same
    // order to stay alike.
    engine::Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        const int n = a.range(3, 7);
        EXPECT_EQ(n, b.range(3, 7));
        EXPECT_GE(n, 3);
        EXPECT_LT(n, 7);
        const float f = a.range(-1.0f, 1.0f);
        EXPECT_EQ(f, b.range(-1.0f, 1.0f));
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    // The upper end of an integer range is left out, so this range is empty; it gives back its
    // lower end.
    EXPECT_EQ(a.range(5, 5), 5);
}

// Only a low floor is checked, since the figure depends on the machine.
TEST(ApplicationTest, ReadsTheDeviceMemory) { EXPECT_GT(engine::systemMemoryMB(), 64); }

}  // namespace
