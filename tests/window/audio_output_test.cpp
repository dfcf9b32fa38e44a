// The OpenAL output on its loopback device: what the engine's sources say is
// what comes out, at their pitch and volume, under the master volume and the pause.
#ifdef RACER_HAS_WINDOW
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/backend/openal/audio_output.h"
#include "platform/engine.h"
#include "platform/engine/audio.h"

namespace {

constexpr int kRate = 44100;

engine::AudioClipPtr sine(float hertz, float seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * hertz * static_cast<float>(i) / kRate);
    return engine::AudioClip::fromFloat("sine", kRate, std::move(samples));
}

struct Heard {
    double hertz = 0.0;
    double rms = 0.0;
};

// The left channel's pitch from its zero crossings, and its loudness.
Heard listen(const std::vector<float>& stereo) {
    int crossings = 0;
    double energy = 0.0;
    const std::size_t frames = stereo.size() / 2;
    for (std::size_t i = 1; i < frames; ++i) {
        if ((stereo[2 * (i - 1)] < 0.0f) != (stereo[2 * i] < 0.0f)) ++crossings;
        energy += stereo[2 * i] * stereo[2 * i];
    }
    return {crossings / 2.0 * kRate / static_cast<double>(frames), std::sqrt(energy / static_cast<double>(frames))};
}

class AudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        output = engine::openal::AudioOutput::openLoopback(kRate);
        if (!output) GTEST_SKIP() << "OpenAL Soft without its loopback device";
        source = &world.createObject("Engine").addComponent<engine::AudioSource>();
        source->setClip(sine(440.0f, 2.0f));
        source->setLoop(true);
    }
    // A frame of the world, the output brought in step, then a second of the mix. Its first
    // 10 ms are left out: the limiter's look-ahead holds back a millisecond of what played before.
    Heard frameAndListen() {
        world.frame(1.0f / 60.0f);
        output->update(engine::audio(), 1.0f / 60.0f);
        const std::vector<float>& mix = output->render(kRate);
        return listen({mix.begin() + 2 * kRate / 100, mix.end()});
    }

    engine::World world;
    std::unique_ptr<engine::openal::AudioOutput> output;
    engine::AudioSource* source = nullptr;
};

TEST_F(AudioOutputTest, PlaysAtTheSourcesPitchAndVolume) {
    struct Case {
        float pitch, volume, master;
    };
    source->play();
    const Heard reference = frameAndListen();
    ASSERT_NEAR(reference.hertz, 440.0, 440.0 * 0.02);
    for (const Case c :
         {Case{1.5f, 1.0f, 1.0f}, Case{0.5f, 1.0f, 1.0f}, Case{1.0f, 0.5f, 1.0f}, Case{1.0f, 1.0f, 0.25f}}) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " volume " << c.volume << " master " << c.master);
        source->setPitch(c.pitch);
        source->setVolume(c.volume);
        engine::audio().setMasterVolume(c.master);
        const Heard heard = frameAndListen();
        EXPECT_NEAR(heard.hertz, 440.0 * c.pitch, 440.0 * c.pitch * 0.02);
        EXPECT_NEAR(heard.rms, reference.rms * c.volume * c.master, reference.rms * 0.05);
    }
}

TEST_F(AudioOutputTest, PauseSilencesAndResumeGoesOn) {
    source->play();
    ASSERT_GT(frameAndListen().rms, 0.1);
    engine::audio().setPaused(true);
    EXPECT_LT(frameAndListen().rms, 1e-4);
    engine::audio().setPaused(false);
    EXPECT_GT(frameAndListen().rms, 0.1);
    source->stop();
    EXPECT_LT(frameAndListen().rms, 1e-4);
}

TEST_F(AudioOutputTest, OneShotPlaysOnceOverTheClip) {
    const auto blip = sine(1000.0f, 0.1f);
    source->playOneShot(blip, 1.0f);
    world.frame(1.0f / 60.0f);
    output->update(engine::audio(), 1.0f / 60.0f);
    const std::vector<float> first = output->render(kRate / 5);  // the 0.1 s blip and some silence after it
    EXPECT_GT(listen({first.begin(), first.begin() + kRate / 10}).rms, 0.1);
    EXPECT_LT(listen({first.begin() + kRate / 5 + 2000, first.end()}).rms, 1e-4);
    // The engine still lists the blip for a few frames; it must not start again.
    for (int i = 0; i < 3; ++i) {
        world.frame(1.0f / 60.0f);
        output->update(engine::audio(), 1.0f / 60.0f);
    }
    EXPECT_LT(listen(output->render(kRate / 10)).rms, 1e-4);
}

TEST_F(AudioOutputTest, SoundsAddingUpPastFullScaleAreLimitedNotClipped) {
    // Five copies of the tone in step: twice full scale and more without the limiter.
    source->play();
    for (int copy = 1; copy < 5; ++copy) {
        auto& another = world.createObject("Copy").addComponent<engine::AudioSource>();
        another.setClip(source->clip());
        another.setLoop(true);
        another.play();
    }
    world.frame(1.0f / 60.0f);
    output->update(engine::audio(), 1.0f / 60.0f);
    output->render(kRate / 2);  // the limiter settles on the loud start
    float peak = 0.0f;
    for (float sample : output->render(kRate)) peak = std::max(peak, std::fabs(sample));
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.7f) << "held near full scale, not muted";
}

}  // namespace
#endif
