#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/engine/audio.h"
#include "presentation/CarAudioController.h"
#include "tests/support/test_world.h"

namespace {

constexpr float kFrame = 1 / 60.f;

// Feeds the controller the way the car's mover does every frame: speed, then throttle.
class SpeedFeed : public engine::Component {
public:
    // Must be set before the first frame, as onFrame() uses it without a check. The fixture's
    // constructor does so.
    CarAudioController* controller = nullptr;
    float speedKmH = 0.0f;
    // Positive values raise the pitch and negative ones lower it, by this amount per second.
    float dir = 0.5f;
    void onFrame(float) override {
        controller->CarSpeed(speedKmH);
        controller->SpeedDir(dir);
    }
};

class EngineSoundTest : public ::testing::Test {
protected:
    EngineSoundTest() {
        engineSound.setVolume(0.8f);
        engineSound.setClip(clip("engine"));
        engineSound.setLoop(true);
        crashSound.setClip(clip("crash"));
        audio.audioCarEngine = &engineSound;
        audio.audioCarCrush = &crashSound;
        audio.gearShiftingSpeed = {20, 60, 100};
        feed.controller = &audio;
    }
    static engine::AudioClipPtr clip(const char* name) {
        return engine::AudioClip::fromFloat(name, 100, std::vector<float>(100, 0.0f));
    }
    testsupport::TestWorld world;
    engine::Object& car = world.createObject("Car");
    engine::AudioSource& engineSound =
        world.createObject("Engine", &car.transform()).addComponent<engine::AudioSource>();
    engine::AudioSource& crashSound = world.createObject("Crash", &car.transform()).addComponent<engine::AudioSource>();
    CarAudioController& audio = car.addComponent<CarAudioController>();
    SpeedFeed& feed = car.addComponent<SpeedFeed>();
};

TEST_F(EngineSoundTest, FirstFrameKeepsTheStartVolumeAndShiftsAStandingCarDown) {
    feed.speedKmH = 0.0f;
    world.frames(1);
    EXPECT_FLOAT_EQ(audio.startVolume, 0.8f);
    EXPECT_FLOAT_EQ(engineSound.volume(), 0.8f);  // the pitch was still 0
    EXPECT_FLOAT_EQ(engineSound.pitch(), 1.0f);   // clamped up to minPitch
    EXPECT_EQ(audio.currentGear, 0);
    EXPECT_FLOAT_EQ(audio.currentEnginePitch, 1.15f);
}

// A gear state, one speed, and the gear and change in stored pitch that a single CarSpeed() call
// should give.
struct GearCase {
    const char* name;
    std::vector<std::int32_t> thresholds;
    std::int32_t gearBefore;
    float speed;
    std::int32_t gearAfter;
    float storedPitchChange;
};

TEST_F(EngineSoundTest, OneGearStepPerFrameAtMost) {
    const std::vector<GearCase> cases = {
        {"exactly at the upper threshold", {20, 60, 100}, 1, 60, 1, 0},
        {"exactly at the lower threshold", {20, 60, 100}, 1, 20, 1, 0},
        {"above the upper threshold", {20, 60, 100}, 1, 61, 2, -0.2f},
        {"below the lower threshold", {20, 60, 100}, 1, 19, 0, 0.15f},
        {"a big jump passes one gear only", {20, 60, 100}, 0, 500, 1, -0.2f},
        {"the top gear never shifts up", {20, 60, 100}, 2, 500, 2, 0},
        {"a single threshold never shifts up", {50}, 1, 500, 1, 0},
        {"a single threshold shifts down below it", {50}, 1, 40, 0, 0.15f},
        {"the lowest gear never shifts down", {20, 60, 100}, 0, 0, 0, 0},
    };
    world.frames(1);
    for (const GearCase& c : cases) {
        SCOPED_TRACE(c.name);
        audio.gearShiftingSpeed = c.thresholds;
        audio.currentGear = c.gearBefore;
        audio.currentEnginePitch = 2.0f;
        audio.currentGearSpeed = 0.0f;
        audio.CarSpeed(c.speed);
        EXPECT_EQ(audio.currentGear, c.gearAfter);
        EXPECT_FLOAT_EQ(engineSound.pitch(), 2.0f);  // the source hears a shift next frame
        EXPECT_FLOAT_EQ(audio.currentEnginePitch, 2.0f + c.storedPitchChange);
    }
}

TEST_F(EngineSoundTest, UpshiftFromTheLowestPitchIsClampedBackNextFrame) {
    world.frames(1);
    audio.currentGear = 1;
    audio.currentEnginePitch = 1.0f;
    audio.currentGearSpeed = 0.0f;
    audio.CarSpeed(61);
    EXPECT_FLOAT_EQ(audio.currentEnginePitch, 0.8f);
    audio.CarSpeed(61);
    EXPECT_FLOAT_EQ(engineSound.volume(), 0.8f - 0.08f);  // this frame's volume uses the dipped value
    EXPECT_FLOAT_EQ(engineSound.pitch(), 1.0f);
}

TEST_F(EngineSoundTest, PitchClimbsWithTheThrottleAndSinksWithoutIt) {
    feed.speedKmH = 40.0f;  // gear 1 holds between 20 and 60
    world.frames(1);
    const float start = engineSound.pitch();
    world.frames(60);
    EXPECT_NEAR(engineSound.pitch() - start, 0.5f, 0.05f);
    EXPECT_NEAR(engineSound.volume(), 0.8f - 0.1f * engineSound.pitch(), 0.01f);
    feed.dir = -0.5f;
    const float top = engineSound.pitch();
    world.frames(60);
    EXPECT_NEAR(top - engineSound.pitch(), 0.5f, 0.05f);
    EXPECT_EQ(audio.currentGear, 1);
}

TEST_F(EngineSoundTest, NearTheTopThePitchFluttersWithDipsAndStaysInRange) {
    feed.speedKmH = 40.0f;
    audio.currentEnginePitch = 3.5f;
    int dips = 0;
    float previous = 3.5f;
    for (int i = 0; i < 240; ++i) {
        world.frame(kFrame);
        EXPECT_LE(engineSound.pitch(), audio.maxPitch);
        // The throttle moves the pitch by under 0.01 a frame, so a drop of more than 0.05 can be
        // counted as a dip.
        if (audio.currentEnginePitch < previous - 0.05f) ++dips;
        previous = audio.currentEnginePitch;
    }
    // 4 s with a dip every 0.2 to 0.8 s.
    EXPECT_GE(dips, 5);
    // 240 frames are 4 s: dips 0.8 s apart give 5, and dips 0.2 s apart give 20, with one more
    // allowed at the edge.
    EXPECT_LE(dips, 21);
    EXPECT_GT(audio.deviationTimer, 0.0f);
    EXPECT_LE(audio.deviationTimer, 0.8f);
}

TEST_F(EngineSoundTest, CrashMutesTheEngineUntilTheNextSpeedUpdate) {
    feed.speedKmH = 40.0f;
    world.frames(30);
    feed.setEnabled(false);  // the mover sends no speed while crashed
    audio.Crush();
    EXPECT_EQ(engineSound.volume(), 0.0f);
    EXPECT_TRUE(crashSound.isPlaying());
    world.frames(10);
    EXPECT_EQ(engineSound.volume(), 0.0f);
    feed.setEnabled(true);
    world.frames(1);
    EXPECT_GT(engineSound.volume(), 0.4f);
}

TEST_F(EngineSoundTest, ADisabledCrashSourceStaysSilent) {
    world.frames(1);
    crashSound.setEnabled(false);
    audio.Crush();
    EXPECT_EQ(engineSound.volume(), 0.0f);
    EXPECT_FALSE(crashSound.isPlaying());
}

}  // namespace
