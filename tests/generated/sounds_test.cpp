#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/generated/SoundClips.h"

namespace {

using namespace content::generated;

struct Named {
    const char* name;
    engine::AudioClipPtr clip;
    bool loops;
};

std::vector<Named> everyClip(const SoundClips& c) {
    return {{"engine", c.engine, true},
            {"engine idle", c.engineIdle, true},
            {"engine speed up", c.engineSpeedUp, true},
            {"engine speed down", c.engineSpeedDown, true},
            {"boost start", c.boostStart, false},
            {"boost loop", c.boostLoop, true},
            {"boost end", c.boostEnd, false},
            {"crash", c.crash, false},
            {"coin", c.coin, false},
            {"win", c.win, false},
            {"lose", c.lose, false},
            {"click", c.buttonClick, false},
            {"menu music", sharedMenuMusic(), true},
            {"race music", c.raceMusic, true}};
}

double largestStep(const std::vector<float>& s) {
    double largest = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i)
        largest = std::max(largest, std::fabs(static_cast<double>(s[i] - s[i - 1])));
    return largest;
}

TEST(GeneratedSounds, EveryClipIsFiniteAudibleAndInRange) {
    for (const Named& n : everyClip(soundClips())) {
        SCOPED_TRACE(n.name);
        ASSERT_TRUE(n.clip);
        ASSERT_GT(n.clip->samples().size(), 100u);
        float peak = 0.0f;
        for (float s : n.clip->samples()) {
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.3f);  // not silent
        if (!n.loops) {
            // One-shots fade out rather than stop on a click.
            EXPECT_LT(std::fabs(n.clip->samples().back()), 0.02f);
        }
    }
}

TEST(GeneratedSounds, LoopsJoinWithoutAClick) {
    for (const Named& n : everyClip(soundClips())) {
        if (!n.loops) continue;
        SCOPED_TRACE(n.name);
        const std::vector<float>& s = n.clip->samples();
        // The step from the last sample back to the first is no bigger than the loop's own.
        EXPECT_LE(std::fabs(s.front() - s.back()), largestStep(s));
    }
    // A plain cut through a tone, as a control: the check does catch a seam.
    std::vector<float> cut;
    for (int i = 0; i < 22050; ++i) cut.push_back(static_cast<float>(std::sin(2.0 * 3.14159265 * 45.25 * i / 22050.0)));
    EXPECT_GT(std::fabs(cut.front() - cut.back()), 10.0 * largestStep(cut));
}

// The period, in samples, by autocorrelation: the first lag nearly as alike as the best one.
double periodOf(const std::vector<float>& s, int minLag, int maxLag) {
    std::vector<double> r(static_cast<std::size_t>(maxLag + 1), 0.0);
    double best = 0.0;
    const std::size_t n = s.size();
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double sum = 0.0;
        for (std::size_t i = 0; i < n; ++i) sum += s[i] * s[(i + static_cast<std::size_t>(lag)) % n];
        r[static_cast<std::size_t>(lag)] = sum;
        best = std::max(best, sum);
    }
    for (int lag = minLag + 1; lag < maxLag; ++lag) {
        const double v = r[static_cast<std::size_t>(lag)];
        if (v > 0.9 * best && v >= r[static_cast<std::size_t>(lag - 1)] && v >= r[static_cast<std::size_t>(lag + 1)])
            return lag;
    }
    return 0.0;
}

TEST(GeneratedSounds, EngineNoteIsItsFiringFrequency) {
    for (const EngineSound sound :
         {EngineSound{46.0f, 0.0f, 1.0}, EngineSound{46.0f, 1.0f, 1.0}, EngineSound{70.0f, 0.5f, 1.0}}) {
        SCOPED_TRACE(sound.firingHz);
        const auto clip = engineLoop("engine", sound);
        const double period = periodOf(clip->samples(), 60, 1000);  // 22 to 367 Hz
        ASSERT_GT(period, 0.0);
        EXPECT_NEAR(clip->sampleRate / period, sound.firingHz, sound.firingHz * 0.02);
    }
}

}  // namespace
