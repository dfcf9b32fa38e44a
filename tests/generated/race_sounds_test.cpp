// The synthesised sounds reach the race: engines run, crashes and the music have their clips.
#include <gtest/gtest.h>

#include "garage/SettingsPanel.h"
#include "platform/engine/audio.h"
#include "platform/engine/ui.h"
#include "tests/support/race_fixture.h"

namespace {

using content_tests::RaceFixture;

engine::AudioSource& source(engine::Object& root, const char* name) {
    engine::Object& object = engine::require(root.findChild(name), name);
    return engine::require(object.getComponent<engine::AudioSource>(), name);
}

TEST_F(RaceFixture, EveryCarRunsItsEngineAndTheRaceHasItsMusic) {
    build();
    world.run(0.5f);
    std::vector<CarSplineMover*> cars{&player()};
    for (CarSplineMover* ai : aiCars()) cars.push_back(ai);
    for (CarSplineMover* car : cars) {
        SCOPED_TRACE(car->object().name());
        engine::AudioSource& engine = source(car->object(), "Engine Audio");
        EXPECT_TRUE(engine.isPlaying());
        EXPECT_TRUE(engine.loop());
        ASSERT_TRUE(engine.clip());
        EXPECT_EQ(engine.clip()->name, "car engine");
        ASSERT_TRUE(source(car->object(), "Crash Audio").clip());
    }
    const SettingsPanel& panel = SettingsPanel::instance.get();
    for (const auto& clip :
         {panel.carIdleSFX, panel.carSpeedUpSFX, panel.carSpeedDownSFX, panel.buttonClickSFX, panel.boostStart,
          panel.boostLoop, panel.boostEnd, panel.cashCollectingSFX, panel.winSFX, panel.looseSFX, panel.carCrashSFX})
        EXPECT_TRUE(clip && clip->duration() > 0.0f);

    // The music starts with the race page.
    startRace();
    world.run(1.0f);
    engine::Object& music = engine::require(world.findByName("Race Music"), "the race music");
    ASSERT_TRUE(music.activeInHierarchy());
    EXPECT_TRUE(music.getComponent<engine::AudioSource>()->isPlaying());
}

}  // namespace
