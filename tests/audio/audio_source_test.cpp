#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/engine/audio.h"
#include "tests/support/test_world.h"

namespace {

using engine::AudioEventKind;

engine::AudioClipPtr clipOf(std::string name, float seconds) {
    constexpr int rate = 100;
    return engine::AudioClip::fromFloat(std::move(name), rate,
                                        std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.0f));
}

class AudioSourceTest : public ::testing::Test {
protected:
    testsupport::TestWorld world{0.05f};
    engine::AudioService& audio = world.service<engine::AudioService>();
    engine::AudioSource& source = world.createObject("nitroAS").addComponent<engine::AudioSource>();
};

TEST_F(AudioSourceTest, OneShotIsRecordedWithItsVolumeAndTheSourcePitchAndOverlaps) {
    source.setPitch(1.5f);
    source.playOneShot(clipOf("boostStart", 1.0f), 0.5f);
    source.playOneShot(clipOf("coin", 1.0f), 1.0f);

    const engine::AudioEvent* shot = audio.lastEvent(AudioEventKind::PlayOneShot, "boostStart");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->source, "nitroAS");
    EXPECT_FLOAT_EQ(shot->volume, 0.5f);
    EXPECT_FLOAT_EQ(shot->pitch, 1.5f);
    EXPECT_EQ(source.oneShots().size(), 2u);
    EXPECT_FALSE(source.isPlaying()) << "one-shots leave the source's own clip alone";

    world.run(0.7f);  // 1 s clips at pitch 1.5 end after 0.67 s
    EXPECT_TRUE(source.oneShots().empty());
    EXPECT_NE(audio.lastEvent(AudioEventKind::Finish, "coin"), nullptr);
}

struct PlaybackCase {
    float pitch;
    bool loop;
    float seconds;
    bool playing;
};

TEST_F(AudioSourceTest, ClipPlaysForItsDurationOverPitchUnlessLooping) {
    const std::vector<PlaybackCase> cases = {
        {1.0f, false, 0.9f, true},  {1.0f, false, 1.1f, false}, {2.0f, false, 0.4f, true},
        {2.0f, false, 0.6f, false}, {0.5f, false, 1.9f, true},  {1.0f, true, 3.3f, true},
    };
    for (const PlaybackCase& c : cases) {
        source.setClip(clipOf("engine", 1.0f));
        source.setPitch(c.pitch);
        source.setLoop(c.loop);
        source.play();
        world.run(c.seconds);
        EXPECT_EQ(source.isPlaying(), c.playing) << "pitch " << c.pitch << " loop " << c.loop << " after " << c.seconds;
        if (c.loop) {
            EXPECT_NEAR(source.time(), 0.3f, 0.01f) << "a loop wraps round";
        }
        source.stop();
        source.setClip(nullptr);
    }
}

TEST_F(AudioSourceTest, GlobalPauseHoldsEverySourceWhereItStands) {
    source.setClip(clipOf("music", 2.0f));
    source.play();
    world.run(0.5f);
    // The pause comes before the second source exists, so the test covers one source caught in
    // mid-play and one started while everything is held.
    audio.setPaused(true);
    auto& late = world.createObject("buttonSFXAS").addComponent<engine::AudioSource>();
    late.setClip(clipOf("click", 1.0f));
    late.play();
    world.run(5.0f);

    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5f, 1e-3f);
    EXPECT_TRUE(late.isPlaying()) << "started during the pause, it waits for the resume";
    EXPECT_FLOAT_EQ(late.time(), 0.0f);

    // Both move on by the same half second: the first from 0.5 to 1.0, the late one from 0 to 0.5.
    // None of the 5 s spent paused is counted.
    audio.setPaused(false);
    world.run(0.5f);
    EXPECT_NEAR(source.time(), 1.0f, 1e-3f);
    EXPECT_NEAR(late.time(), 0.5f, 1e-3f);
    EXPECT_NE(audio.lastEvent(AudioEventKind::Pause, ""), nullptr);
    EXPECT_NE(audio.lastEvent(AudioEventKind::Resume, ""), nullptr);
}

TEST_F(AudioSourceTest, DisabledSourceFallsSilentAndRefusesToPlay) {
    source.setClip(clipOf("boostLoop", 1.0f));
    source.setLoop(true);
    source.play();
    source.playOneShot(clipOf("boostStart", 1.0f));

    source.setEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.oneShots().empty());
    EXPECT_NE(audio.lastEvent(AudioEventKind::Stop, "boostLoop"), nullptr);

    // Playing while disabled starts nothing but still leaves a Refused event under the clip's
    // name.
    source.play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NE(audio.lastEvent(AudioEventKind::Refused, "boostLoop"), nullptr);
}

TEST_F(AudioSourceTest, ClearingTheClipStopsItAndChangesAreRecorded) {
    source.setClip(clipOf("boostLoop", 1.0f));
    source.play();
    source.setVolume(0.25f);
    const engine::AudioEvent* change = audio.lastEvent(AudioEventKind::Change, "boostLoop");
    ASSERT_NE(change, nullptr);
    EXPECT_FLOAT_EQ(change->volume, 0.25f);

    // The Stop event is found under the old clip's name although the source no longer holds that
    // clip.
    source.setClip(nullptr);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NE(audio.lastEvent(AudioEventKind::Stop, "boostLoop"), nullptr);

    audio.setMasterVolume(0.0f);
    const engine::AudioEvent* master = audio.lastEvent(AudioEventKind::MasterVolume, "");
    ASSERT_NE(master, nullptr);
    EXPECT_FLOAT_EQ(master->volume, 0.0f);
}

}  // namespace
