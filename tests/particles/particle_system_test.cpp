#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/engine/particles.h"
#include "tests/support/test_world.h"

namespace {

// At 100 particles a second and 0.5 s of life, a system levels off near 50 live ones. With play on
// awake off, a test picks the moment emission starts.
engine::ParticleSystem& addSystem(engine::Object& object) {
    auto& system = object.addComponent<engine::ParticleSystem>();
    system.playOnAwake = false;
    system.setRateOverTime(100.0f);
    system.startLifetime = 0.5f;
    return system;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() {
        // Built deferred, so the settings are in place before the systems wake.
        world.build([&] {
            parent = &addSystem(drift);
            child = &addSystem(sparks);
        });
    }

    // Members are initialized in the order declared and before the constructor body: the world has
    // to come first because the objects are made in it, and the two pointers are null until the
    // body fills them.
    testsupport::TestWorld world{0.05f};
    engine::Object& drift = world.createObject("particleDrift");
    engine::Object& sparks = world.createObject("sparks", &drift.transform());
    engine::ParticleSystem* parent = nullptr;
    engine::ParticleSystem* child = nullptr;
};

TEST_F(ParticleSystemTest, StopEmittingKeepsLiveParticlesUntilTheyDie) {
    parent->play();
    // After 0.3 s about 30 are out and the oldest is younger than 0.5 s; the 0.1 s after the stop
    // keeps it so, and 0.5 s more outlasts even the youngest.
    world.run(0.3f);
    ASSERT_TRUE(parent->isPlaying() && child->isPlaying());
    const std::size_t live = parent->particleCount();
    EXPECT_GT(live, 20u);
    EXPECT_GT(child->particleCount(), 20u);

    parent->stop();
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    world.run(0.1f);
    EXPECT_EQ(parent->particleCount(), live) << "nothing new is emitted, and none has died yet";

    world.run(0.5f);
    EXPECT_EQ(parent->particleCount(), 0u);
    EXPECT_EQ(child->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, ClearRemovesParticlesAndPlayWithoutChildrenStartsOnlyItself) {
    parent->play(false);
    world.run(0.2f);
    EXPECT_FALSE(child->isPlaying());
    EXPECT_EQ(child->particleCount(), 0u);

    parent->clear();
    EXPECT_EQ(parent->particleCount(), 0u);
    EXPECT_TRUE(parent->isPlaying()) << "clearing does not stop the emission";
    world.run(0.1f);
    EXPECT_GT(parent->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, ParticlesMoveInScaledTimeWithinAFixedPool) {
    // About 30 particles would be emitted in 0.3 s, so the pool of 10 fills after about 0.1 s, and
    // none dies within the run to make room.
    parent->setCapacity(10);
    parent->startSpeed = 2.0f;
    parent->play(false);
    world.run(0.3f);
    ASSERT_EQ(parent->particleCount(), 10u) << "a full pool drops what it cannot hold";
    const glm::vec3 before = parent->particles()[0].position;
    EXPECT_GT(before.z, 0.0f) << "particles leave along the forward axis";

    // One second is twice the lifetime, so particles running on unscaled time would be gone or
    // replaced by the checks below.
    world.time().timeScale = 0.0f;
    world.run(1.0f);
    EXPECT_EQ(parent->particles()[0].position, before);
    EXPECT_EQ(parent->particleCount(), 10u);
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles) {
    auto positions = [&] {
        // Seeding comes before play, so both runs draw the same start speeds between 1 and 4;
        // clear and stop remove what the run before left behind.
        world.random().setSeed(42);
        parent->clear();
        parent->stop();
        parent->startSpeed = engine::FloatRange(1.0f, 4.0f);
        parent->play(false);
        world.run(0.2f);
        std::vector<glm::vec3> seen;
        for (std::size_t i = 0; i < parent->particleCount(); ++i) seen.push_back(parent->particles()[i].position);
        return seen;
    };
    const auto first = positions();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(positions(), first);
}

// One stop action and what is left of the object afterwards; active is compared only when the
// object was not destroyed.
struct EndingCase {
    engine::StopAction action;
    bool destroyed;
    bool active;
};

TEST(ParticleEffectTest, ASpawnedEffectEndsItselfOnceItsLastParticleDied) {
    for (const EndingCase c :
         {EndingCase{engine::StopAction::Destroy, true, false}, EndingCase{engine::StopAction::Disable, false, false},
          EndingCase{engine::StopAction::None, false, true}}) {
        testsupport::TestWorld world{0.05f};
        const engine::Template shatter{"Shatter", [&](engine::World& w) -> engine::Object& {
                                           engine::Object& root = w.createObject("Shatter");
                                           auto& system = root.addComponent<engine::ParticleSystem>();
                                           system.looping = false;
                                           system.duration = 0.2f;
                                           system.setRateOverTime(0.0f);
                                           system.bursts = {{0.0f, 20}};
                                           system.startLifetime = engine::FloatRange(0.2f, 0.4f);
                                           system.stopAction = c.action;
                                           return root;
                                       }};
        engine::Object& effect = world.spawn(shatter, glm::vec3(0, 2, 0), glm::quat(1, 0, 0, 0));
        const engine::Ref<engine::Object> handle(effect);
        auto& system = *effect.getComponent<engine::ParticleSystem>();

        world.frame(0.05f);
        EXPECT_EQ(system.particleCount(), 20u);
        world.frames(5);
        ASSERT_TRUE(handle) << "still alive while particles are";
        EXPECT_TRUE(system.isPlaying()) << "its cycle ended, but particles live on";

        world.frames(10);
        EXPECT_EQ(handle.empty(), c.destroyed);
        if (!c.destroyed) {
            EXPECT_EQ(effect.activeSelf(), c.active);
            EXPECT_FALSE(system.isPlaying());
        }
    }
}

}  // namespace
