#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "garage/SettingsPanel.h"
#include "garage/SoundBank.h"
#include "platform/engine.h"
#include "platform/engine/audio.h"
#include "platform/engine/particles.h"
#include "presentation/CarParticleController.h"
#include "race/CarPhysicBody.h"
#include "tests/support/test_world.h"

namespace {

constexpr float kFrame = 1 / 60.f;

engine::AudioClipPtr clip(const char* name) {
    return engine::AudioClip::fromFloat(name, 100, std::vector<float>(1000, 0.0f));
}

// Gives an empty name when the source has no clip, so callers can compare without a null check.
std::string clipName(const engine::AudioSource& source) { return source.clip() ? source.clip()->name : ""; }

// A car root with its effect objects and a body child, and the settings panel
// holding the state clips.
class CarEffectsTest : public ::testing::Test {
protected:
    CarEffectsTest() { world.frame(kFrame); }

    void makePanel() {
        auto& panel = world.createObject("Settings").addComponent<SettingsPanel>();
        panel.carIdleSFX = clip("idle");
        panel.carSpeedUpSFX = clip("speed up");
    }
    engine::ParticleSystem& system(const char* name, engine::Transform& parent) {
        auto& s = world.createObject(name, &parent).addComponent<engine::ParticleSystem>();
        // Keeps the system still until the controller or a test starts it, so that emission seen
        // later has a known cause.
        s.playOnAwake = false;
        return s;
    }
    CarParticleController& makeCar() {
        engine::Object& car = world.createObject("Car");
        engine::Object& body = world.createObject("Body", &car.transform());
        // Placed on a child of the car, where the controller has to look for it by itself: unlike
        // the effects below, it is not assigned.
        physicBody = &body.addComponent<CarPhysicBody>();
        physicBody->setEnabled(false);  // only its finished flag matters here
        brakes = &world.createObject("Brakes", &car.transform());
        crash = &world.createObject("Crash", &car.transform());
        idle = &system("Idle", car.transform());
        // A child system under the idle one, which shows whether play and stop reach the whole
        // effect and not just its root.
        idleChild = &system("Idle smoke", idle->transform());
        drift = &system("Drift", car.transform());
        driftChild = &system("Drift sparks", drift->transform());
        drop = &system("Drop", car.transform());
        source = &car.addComponent<engine::AudioSource>();
        auto& effects = car.addComponent<CarParticleController>();
        effects.particleBrakes = brakes;
        effects.particleCrush = crash;
        effects.particleIdle = idle;
        effects.particleDrift = drift;
        effects.particleDrop = drop;
        effects.carAS = source;
        // One frame lets the controller start with its fields filled in. Anything it should find
        // at the start has to exist before this.
        world.frame(kFrame);
        return effects;
    }

    testsupport::TestWorld world;
    // These pointers are filled by makeCar() and are null until then. The world owns what they
    // point to.
    CarPhysicBody* physicBody = nullptr;
    engine::Object* brakes = nullptr;
    engine::Object* crash = nullptr;
    engine::ParticleSystem *idle = nullptr, *idleChild = nullptr, *drift = nullptr, *driftChild = nullptr,
                           *drop = nullptr;
    engine::AudioSource* source = nullptr;
};

// The effects' state before a change and the state expected after it. Two different starting
// values matter: a flag that stays as it was shows that the state leaves that effect alone.
struct StateCase {
    const char* name;
    CarState state;
    bool brakesBefore, crashBefore;
    const char* logLine;  // nullptr: none
    bool brakesAfter, crashAfter;
    bool idleEmitting;
    // The value "before" means that the clip started by the test goes on playing untouched.
    std::optional<std::string> soundPlaying;  // the clip now sounding; nullopt: silent
};

TEST_F(CarEffectsTest, EachStateSwitchesItsEffectsAndSound) {
    makePanel();
    CarParticleController& effects = makeCar();
    const char* unknown = "[WARNING] -- CarParticleController: Unknown state";
    const std::vector<StateCase> cases = {
        {"idle", CarState::Idle, true, true, "CarIdle", false, false, true, std::nullopt},
        {"speed up", CarState::SpeedUp, true, true, "CarSpeedUp", false, true, false, "speed up"},
        {"speed down plays the idle clip", CarState::SpeedDown, false, false, "CarSpeedDown", true, false, true,
         "idle"},
        {"crushed", CarState::Crushed, false, false, nullptr, false, true, true, "before"},
        {"in air is unknown", CarState::InAir, true, false, unknown, true, false, true, "before"},
        {"any other value is unknown", static_cast<CarState>(7), false, true, unknown, false, true, true, "before"},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        brakes->setActive(c.brakesBefore);
        crash->setActive(c.crashBefore);
        idle->play(true);
        source->setClip(clip("before"));
        source->play();
        engine::log::clear();

        effects.CarChangeState(c.state);

        EXPECT_EQ(brakes->activeSelf(), c.brakesAfter);
        EXPECT_EQ(crash->activeSelf(), c.crashAfter);
        EXPECT_EQ(idle->isEmitting(), c.idleEmitting);
        EXPECT_EQ(idleChild->isEmitting(), c.idleEmitting);
        if (c.soundPlaying) {
            EXPECT_TRUE(source->isPlaying());
            EXPECT_EQ(clipName(*source), *c.soundPlaying);
        } else {
            EXPECT_FALSE(source->isPlaying());
        }
        if (c.logLine) {
            ASSERT_EQ(engine::log::lines().size(), 1u);
            EXPECT_EQ(engine::log::lines()[0].text, c.logLine);
        } else {
            EXPECT_TRUE(engine::log::lines().empty());
        }
    }
    EXPECT_TRUE(engine::log::contains(engine::LogLevel::Warning, unknown));
}

// The finished flag is set while the speed-up clip is playing. The next state change has to stop
// that sound and drop the clip, and later changes must not bring one back.
TEST_F(CarEffectsTest, AfterTheFinishStateSoundsStaySilent) {
    makePanel();
    CarParticleController& effects = makeCar();
    effects.CarChangeState(CarState::SpeedUp);
    ASSERT_TRUE(source->isPlaying());
    physicBody->finished = true;

    effects.CarChangeState(CarState::SpeedDown);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->clip(), nullptr);
    EXPECT_TRUE(brakes->activeSelf());  // the particles still follow

    effects.CarChangeState(CarState::SpeedUp);
    EXPECT_FALSE(source->isPlaying());
    effects.CarChangeState(CarState::Idle);
    EXPECT_EQ(source->clip(), nullptr);
    EXPECT_FALSE(source->isPlaying());
}

// The car starts with no panel in the world. The first state change after one appears must fetch
// the clips and play the right one at once, not one change later.
TEST_F(CarEffectsTest, ClipsAreFetchedAtTheNextStateChangeWhenThePanelCameLate) {
    CarParticleController& effects = makeCar();
    EXPECT_FALSE(effects.SP);
    makePanel();
    effects.CarChangeState(CarState::SpeedUp);
    EXPECT_TRUE(effects.SP);
    EXPECT_EQ(clipName(*source), "speed up");
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(CarEffectsTest, WithoutAPanelTheStateClipsComeFromTheSoundBank) {
    sounds().carSpeedUpSFX = clip("speed up");
    CarParticleController& effects = makeCar();
    effects.CarChangeState(CarState::SpeedUp);
    EXPECT_FALSE(effects.SP);
    EXPECT_EQ(clipName(*source), "speed up");
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(CarEffectsTest, BodyIsFoundAmongTheChildrenAtStart) {
    makePanel();
    CarParticleController& effects = makeCar();
    EXPECT_EQ(effects.CPB.ptr(), physicBody);
    // Finding the clips at the start must not put one on the source; that waits for a state
    // change.
    EXPECT_EQ(clipName(*source), "");
    EXPECT_EQ(effects.carIdleSFX->name, "idle");
}

TEST_F(CarEffectsTest, DriftSmokeSwitchesOnlyOnChange) {
    makePanel();
    CarParticleController& effects = makeCar();
    effects.CarDrifting(true);
    EXPECT_TRUE(drift->isEmitting());
    EXPECT_TRUE(driftChild->isEmitting());
    world.frames(30);
    const float cycle = drift->cycleTime();
    effects.CarDrifting(true);  // already playing: not restarted
    EXPECT_EQ(drift->cycleTime(), cycle);
    effects.CarDrifting(false);
    EXPECT_FALSE(drift->isEmitting());
    EXPECT_FALSE(driftChild->isEmitting());
}

TEST_F(CarEffectsTest, GroundContactClearsAndPlaysOnLandingOnly) {
    makePanel();
    CarParticleController& effects = makeCar();
    effects.CarOnGround(true);
    world.frames(30);
    const std::size_t out = drop->particleCount();
    ASSERT_GT(out, 0u);
    effects.CarOnGround(true);  // still on the ground: particles stay
    EXPECT_EQ(drop->particleCount(), out);

    effects.CarOnGround(false);
    EXPECT_FALSE(drop->isEmitting());
    EXPECT_EQ(drop->particleCount(), out);  // already out: left to live
    effects.CarOnGround(true);
    EXPECT_TRUE(drop->isEmitting());
    EXPECT_EQ(drop->particleCount(), 0u);
}

}  // namespace
