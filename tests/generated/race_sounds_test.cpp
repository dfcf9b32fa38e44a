// The synthesised sounds reach the race: engines run, crashes and the music have their clips.
#include <gtest/gtest.h>

#include "content/generated/SoundClips.h"
#include "garage/SettingsPanel.h"
#include "platform/engine/audio.h"
#include "platform/engine/ui.h"
#include "tests/support/race_fixture.h"

namespace {

using content_tests::RaceFixture;

// Both lookups go through require under the child's name, so the tests get a reference and need no
// null checks of their own.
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

// Headless, sources keep time by each clip's length: no sample is synthesised for a race nobody hears.
TEST_F(RaceFixture, AHeadlessRaceMakesNoSamplesOfTheSoundsItPlays) {
    const content::generated::SoundClips& c = content::generated::soundClips();
    std::vector<engine::AudioClipPtr> unmade;
    for (const engine::AudioClipPtr& clip :
         {c.engine, c.engineIdle, c.engineSpeedUp, c.engineSpeedDown, c.boostStart, c.boostLoop, c.boostEnd, c.crash,
          c.coin, c.win, c.lose, c.buttonClick, c.raceMusic, content::generated::sharedMenuMusic()})
        if (!clip->made()) unmade.push_back(clip);
    build();
    startRace();
    world.run(3.0f);
    EXPECT_TRUE(source(player().object(), "Engine Audio").isPlaying());
    for (const engine::AudioClipPtr& clip : unmade) EXPECT_FALSE(clip->made()) << clip->name;
}

}  // namespace
