// The start-up loader, the music switch and the frame-rate label.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/engine/audio.h"
#include "platform/engine/ui.h"
#include "presentation/AudioManager.h"
#include "presentation/FPSDisplay.h"
#include "presentation/LoadingScene.h"
#include "tests/support/test_world.h"

namespace {

// GoogleTest constructs a new fixture for each test, so every case starts from a newly built world
// and adds the scenes or objects it needs.
class SceneLoading : public ::testing::Test {
protected:
    testsupport::TestWorld world;
};

// Game time stands still here, so only a timer on real time can expire. The two runs bracket the
// limit: nothing may load at 1.9 s, and the race scene must be there at 1.9 + 0.15 = 2.05 s.
TEST_F(SceneLoading, TheLoaderOpensTheRaceSceneAfterTwoRealSecondsEvenWhilePaused) {
    int raceSceneBuilds = 0;
    world.addScene(0, [](engine::World& w) { w.createObject("Loader").addComponent<LoadingScene>(); });
    // Counting builds, instead of only asking for the active scene, also catches a loader that
    // opens the race scene twice.
    world.addScene(1, [&](engine::World&) { ++raceSceneBuilds; });
    world.loadSceneNow(0);
    world.time().timeScale = 0.0f;
    world.run(1.9f);
    EXPECT_EQ(raceSceneBuilds, 0);
    EXPECT_EQ(world.activeScene(), 0);
    world.run(0.15f);
    EXPECT_EQ(raceSceneBuilds, 1);
    EXPECT_EQ(world.activeScene(), 1);
}

engine::AudioClipPtr clip(const char* name) {
    return engine::AudioClip::fromFloat(name, 1000, std::vector<float>(1000));
}

TEST_F(SceneLoading, MusicSwitchesOnceEachWayAndRepeatsDoNothing) {
    AudioManager* music = nullptr;
    // Both sources are wired inside the build callback, so the manager already has them when the
    // first frame runs.
    world.build([&] {
        auto& menu = world.createObject("Menu Music").addComponent<engine::AudioSource>();
        menu.setClip(clip("menu"));
        menu.setLoop(true);
        auto& race = world.createObject("Race Music").addComponent<engine::AudioSource>();
        race.setClip(clip("race"));
        race.setLoop(true);
        music = &world.createObject("Audio Manager").addComponent<AudioManager>();
        music->mainMenuMusicAudioSource = menu;
        music->gameplayMusicAudioSource = race;
    });
    world.frame(testsupport::kFrame);
    EXPECT_TRUE(music->mainMenuMusicAudioSource->isPlaying());

    music->StopGameplayMusic();  // before any start: the menu music plays on
    EXPECT_TRUE(music->mainMenuMusicAudioSource->isPlaying());
    EXPECT_FALSE(music->gameplayMusicAudioSource->isPlaying());

    // A restarted source would still report that it is playing, so the playing state cannot reveal
    // a second start. The number of audio events can: it must grow on the first start and stay put
    // on the repeat.
    const std::size_t before = engine::audio().events().size();
    music->StartGameplayMusic();
    EXPECT_FALSE(music->mainMenuMusicAudioSource->isPlaying());
    EXPECT_TRUE(music->gameplayMusicAudioSource->isPlaying());
    const std::size_t afterStart = engine::audio().events().size();
    music->StartGameplayMusic();
    EXPECT_EQ(engine::audio().events().size(), afterStart) << "the second start restarts nothing";
    EXPECT_GT(afterStart, before);

    music->StopGameplayMusic();
    EXPECT_TRUE(music->mainMenuMusicAudioSource->isPlaying());
    EXPECT_FALSE(music->gameplayMusicAudioSource->isPlaying());
    EXPECT_FALSE(music->gameplayStarted);
}

TEST_F(SceneLoading, TheFrameRateLabelSmoothsRealTimeAndWaitsForAFrameToCount) {
    FPSDisplay* display = nullptr;
    world.build([&] {
        display = &world.createObject("Frame Rate").addComponent<FPSDisplay>();
        display->fpsText = world.createObject("Label").addComponent<engine::TextLabel>();
        // A marker text the display would not write itself, so an untouched label can be told from
        // one showing some rate.
        display->fpsText->setText("unchanged");
    });
    world.frame(0.0f);  // a first frame of no time: no rate yet, and no division by zero
    EXPECT_EQ(display->fpsText->text(), "unchanged");

    // A tenth of 1/60 s is 1/600 s, which reads as 600 frames per second. Further frames of the
    // same length pull the average up to 1/60 s, and the label settles at 60.
    world.frame(1.0f / 60.0f);
    EXPECT_EQ(display->fpsText->text(), "FPS: 600") << "the average starts at 0: ten times the rate at first";
    world.time().timeScale = 0.0f;  // real time: a paused game still counts
    world.run(2.0f);
    EXPECT_EQ(display->fpsText->text(), "FPS: 60");
}

}  // namespace
