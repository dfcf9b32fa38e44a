// The race's own sound, mixed by OpenAL on its loopback device: the start of
// a race (four engines and their state sounds started together, the music)
// stays below full scale on its own, with headroom left above it.
#ifdef RACER_HAS_WINDOW
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/GameScenes.h"
#include "engine/backend/openal/audio_output.h"
#include "garage/GameData.h"
#include "platform/engine/audio.h"
#include "tests/support/temporary_store.h"
#include "tests/support/test_world.h"

namespace {

constexpr int kRate = 44100;
// Well under the limiter's threshold at full scale, so that the clips' levels keep
// the mix there, not the limiter.
constexpr float kLoudestAllowed = 0.9f;

TEST(RaceMix, TheFirstSecondsOfARaceStayBelowFullScale) {
    auto output = engine::openal::AudioOutput::openLoopback(kRate);
    if (!output) GTEST_SKIP() << "OpenAL Soft without its loopback device";
    const testing_store::TemporaryStore store;
    GameData::SetCurrentLevelIndex(0);
    testsupport::TestWorld world;
    content::registerGameScenes(world);
    world.loadSceneNow(content::kRaceScene);

    float peak = 0.0f, peakAt = 0.0f, seconds = 0.0f;
    std::size_t mostVoices = 0;
    const auto frameAndMix = [&] {
        world.frame(world.frameTime);
        output->update(engine::audio(), world.frameTime);
        for (float sample : output->render(static_cast<int>(std::lround(world.frameTime * kRate))))
            if (std::fabs(sample) > peak) {
                peak = std::fabs(sample);
                peakAt = seconds;
            }
        mostVoices = std::max(mostVoices, output->voiceCount());
        seconds += world.frameTime;
    };
    // The menu's first frame; then a finger pressed on it starts the race and keeps driving.
    frameAndMix();
    world.holdFinger();
    for (int frame = 0, frames = world.framesIn(2.0f); frame < frames; ++frame) frameAndMix();

    EXPECT_GE(mostVoices, 9u) << "four engines, four state sounds and the music";
    EXPECT_GT(peak, 0.2f) << "the race is heard";
    EXPECT_LT(peak, kLoudestAllowed) << "loudest at " << peakAt << " s";
}

}  // namespace
#endif
