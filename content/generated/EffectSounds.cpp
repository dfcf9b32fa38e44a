#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/generated/SoundClips.h"
#include "content/generated/SoundLevels.h"
#include "content/generated/Synth.h"

namespace content::generated {

using namespace synth;

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// Synthesised on the clip's first use, `seconds` long, its loudest sample at `peak`.
template <class Make>
engine::AudioClipPtr effect(const char* name, double seconds, float peak, Make make) {
    return engine::AudioClip::later(name, kRate, static_cast<std::size_t>(samplesFor(seconds)), [make, peak] {
        Buffer samples = make();
        normalise(samples, peak);
        return samples;
    });
}

// A rush of air whose brightness follows `cutoff(t)` and loudness `level(t)`, t in 0..1.
template <class Cutoff, class Level>
Buffer whoosh(double seconds, Cutoff cutoff, Level level, std::uint32_t seed) {
    Noise noise(seed);
    // Two filters in series cut the highs more steeply than one. The starting 1000 Hz is replaced
    // before the first sample is filtered.
    LowPass a(1000.0f), b(1000.0f);
    Buffer out(static_cast<std::size_t>(samplesFor(seconds)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(out.size());
        a.setCutoff(cutoff(t));
        b.setCutoff(cutoff(t));
        out[i] = b(a(noise.next())) * level(t);
    }
    return out;
}

// A tone gliding between two pitches with a few harmonics.
template <class Level>
Buffer glide(double seconds, float fromHz, float toHz, const std::vector<float>& harmonics, Level level) {
    Buffer out(static_cast<std::size_t>(samplesFor(seconds)));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(out.size());
        // Phase is summed in cycles from the current pitch, so the wave stays continuous while the
        // pitch moves. The glide is even in musical steps: from 180 to 720 Hz it passes 360 at the
        // halfway point. Both pitches must be above zero.
        phase += fromHz * std::pow(toHz / fromHz, t) / kRate;
        double s = 0.0;
        for (std::size_t h = 0; h < harmonics.size(); ++h) s += harmonics[h] * std::sin(kTau * (h + 1) * phase);
        out[i] = static_cast<float>(s) * level(t);
    }
    return out;
}

// Rises fast, falls away, and reaches exactly zero at the end.
auto swell(float rise) {
    // With a rise of 0.15, t = 0.075 gives 0.5 * 0.925 * 0.925, about 0.43. The rise is captured
    // by value because the returned function outlives this call.
    return [rise](float t) { return std::min(1.0f, t / rise) * (1.0f - t) * (1.0f - t); };
}

}  // namespace

engine::AudioClipPtr boostStartSound() {
    constexpr double kSeconds = 0.6;
    return effect("boost start", kSeconds, levels::kBoostStart, [] {
        Buffer s = whoosh(
            kSeconds, [](float t) { return 300.0f + 4000.0f * t; }, swell(0.15f), 101);
        mix(s, glide(kSeconds, 180.0f, 720.0f, {0.5f, 0.25f, 0.12f}, swell(0.3f)), 0, 0.15f);
        return s;
    });
}

engine::AudioClipPtr boostLoopSound() {
    constexpr double kSeconds = 1.0;
    return effect("boost loop", kSeconds, levels::kBoostLoop, [] {
        // A jet's roar: seamless noise with a steady whine of whole cycles over it.
        const int count = samplesFor(kSeconds);
        Buffer s = loopingNoise(count, 1800.0f, 202);
        normalise(s, 1.0f);
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kRate;
            s[static_cast<std::size_t>(i)] +=
                static_cast<float>(0.12 * std::sin(kTau * 660.0 * t) + 0.08 * std::sin(kTau * 990.0 * t) +
                                   0.2 * std::sin(kTau * 55.0 * t));
        }
        return s;
    });
}

engine::AudioClipPtr boostEndSound() {
    constexpr double kSeconds = 0.7;
    return effect("boost end", kSeconds, levels::kBoostEnd, [] {
        Buffer s = whoosh(
            kSeconds, [](float t) { return 3500.0f * (1.0f - t) + 200.0f; },
            [](float t) { return std::min(1.0f, t / 0.02f) * (1.0f - t) * (1.0f - t); }, 303);
        mix(s,
            glide(kSeconds, 660.0f, 140.0f, {0.5f, 0.2f},
                  [](float t) { return std::min(1.0f, t / 0.02f) * (1.0f - t); }),
            0, 0.12f);
        return s;
    });
}

engine::AudioClipPtr crashSound() {
    constexpr double kSeconds = 0.9;
    return effect("car crash", kSeconds, levels::kCrash, [] {
        // The thump of the hit, the crunch of panels, and a few clangs of metal.
        Buffer s = whoosh(
            kSeconds, [](float t) { return 5000.0f * (1.0f - t) + 300.0f; },
            [](float t) { return std::exp(-t * 7.0f) * std::min(1.0f, (1.0f - t) * 20.0f); }, 404);
        mix(s, glide(kSeconds, 90.0f, 40.0f, {1.0f, 0.3f}, [](float t) { return std::exp(-t * 9.0f) * (1.0f - t); }), 0,
            0.9f);
        const float clangs[][2] = {{0.0f, 523.0f}, {0.06f, 1187.0f}, {0.15f, 1731.0f}, {0.3f, 811.0f}};
        for (const auto& c : clangs)
            mix(s, bell(c[1], 0.4, 0.001f, 0.08f, {0.6f, 0.0f, 0.3f, 0.0f, 0.15f}), samplesFor(c[0]), 0.18f);
        for (float& x : s) x = soft(x * 1.5f);
        return s;
    });
}

engine::AudioClipPtr coinSound() {
    constexpr double kSeconds = 0.3;
    return effect("cash collecting", kSeconds, levels::kCoin, [] {
        // Two bright notes, the classic pick-up: B5 then E6.
        Buffer s(static_cast<std::size_t>(samplesFor(kSeconds)));
        mix(s, bell(noteHz(83), 0.08, 0.002f, 0.05f, {1.0f, 0.0f, 0.3f, 0.0f, 0.15f}), 0);
        mix(s, bell(noteHz(88), 0.22, 0.002f, 0.08f, {1.0f, 0.0f, 0.3f, 0.0f, 0.15f}), samplesFor(0.07));
        return s;
    });
}

engine::AudioClipPtr winSound() {
    constexpr double kSeconds = 1.6;
    return effect("win", kSeconds, levels::kWin, [] {
        // A rising major fanfare ending on a held chord.
        Buffer s(static_cast<std::size_t>(samplesFor(kSeconds)));
        const int notes[] = {60, 64, 67, 72};
        for (int i = 0; i < 4; ++i)
            mix(s, bell(noteHz(notes[i]), 0.5, 0.01f, 0.25f, {1.0f, 0.5f, 0.3f, 0.15f}), samplesFor(0.12 * i), 0.5f);
        for (int note : {72, 76, 79})
            mix(s, bell(noteHz(note), 1.1, 0.02f, 0.45f, {1.0f, 0.5f, 0.3f, 0.15f}), samplesFor(0.5), 0.35f);
        return s;
    });
}

engine::AudioClipPtr loseSound() {
    constexpr double kSeconds = 1.6;
    return effect("loose", kSeconds, levels::kLose, [] {
        // Falling minor steps, the last one sagging.
        Buffer s(static_cast<std::size_t>(samplesFor(kSeconds)));
        const int notes[] = {67, 63, 60};
        for (int i = 0; i < 3; ++i)
            mix(s, bell(noteHz(notes[i]), 0.45, 0.01f, 0.25f, {1.0f, 0.6f, 0.2f}), samplesFor(0.25 * i), 0.5f);
        mix(s,
            glide(0.8, noteHz(55), noteHz(53), {1.0f, 0.5f, 0.25f},
                  [](float t) { return std::min(1.0f, t / 0.03f) * (1.0f - t); }),
            samplesFor(0.75), 0.45f);
        return s;
    });
}

engine::AudioClipPtr buttonClickSound() {
    constexpr double kSeconds = 0.04;
    return effect("button click", kSeconds, levels::kButtonClick, [] {
        Buffer s = bell(1800.0f, kSeconds, 0.0005f, 0.008f, {1.0f, 0.0f, 0.2f});
        mix(s,
            whoosh(
                kSeconds, [](float) { return 6000.0f; }, [](float t) { return std::exp(-t * 20.0f) * (1.0f - t); },
                505),
            0, 0.3f);
        return s;
    });
}

}  // namespace content::generated
