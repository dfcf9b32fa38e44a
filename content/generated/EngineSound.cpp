#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/generated/SoundClips.h"
#include "content/generated/SoundLevels.h"
#include "content/generated/Synth.h"

namespace content::generated {

using namespace synth;

namespace {

Buffer engineNote(const EngineSound& sound, int count) {
    // A whole number of firing cycles, so the loop joins up.
    const int cycles = std::max(1, static_cast<int>(std::lround(sound.firingHz * sound.seconds)));
    const double hz = static_cast<double>(cycles) * kRate / count;
    const double tau = 2.0 * std::numbers::pi;
    // The source is pitched up to 3.5 times: harmonics stay below what the
    // sample rate can carry at that pitch, so fast engines do not fizz.
    const double ceilingHz = kRate * 0.5 / 3.5;
    const int harmonics = std::max(1, static_cast<int>(ceilingHz / hz));
    const float load = std::clamp(sound.load, 0.0f, 1.0f);

    Buffer combustion = loopingNoise(count, 700.0f + 900.0f * load, 0xe61e + static_cast<std::uint32_t>(load * 100));
    normalise(combustion, 1.0f);
    Noise roughness(77);
    std::vector<float> cycleStrength(static_cast<std::size_t>(cycles));
    for (float& c : cycleStrength) c = 1.0f + 0.12f * roughness.next();  // no two firings quite alike

    // One firing cycle of the tone as a table; the loop reads it back at the firing rate.
    constexpr int kTable = 2048;
    std::vector<double> amplitude(static_cast<std::size_t>(harmonics) + 1);
    for (int h = 1; h <= harmonics; ++h)  // a throttle opens the upper harmonics up
        amplitude[static_cast<std::size_t>(h)] = std::pow(static_cast<double>(h), -(1.25 - 0.5 * load));
    std::vector<float> wave(kTable + 1);
    for (int j = 0; j <= kTable; ++j) {
        const double x = static_cast<double>(j) / kTable;
        double tone = 0.0;
        for (int h = 1; h <= harmonics; ++h)
            tone += amplitude[static_cast<std::size_t>(h)] * std::sin(tau * h * x + h * 0.7);
        wave[static_cast<std::size_t>(j)] = static_cast<float>(tone);
    }

    Buffer out(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double phase = hz * i / kRate;  // in cycles
        const double within = phase - std::floor(phase);
        const double at = within * kTable;
        const auto j = static_cast<std::size_t>(at);
        const double tone = wave[j] + (wave[j + 1] - wave[j]) * (at - static_cast<double>(j));
        // Each firing is a pulse of pressure and a puff of noise that dies within the cycle.
        const double pulse = std::exp(-within * (5.0 - 2.0 * load));
        const float strength = cycleStrength[static_cast<std::size_t>(phase) % cycleStrength.size()];
        const double puff = combustion[static_cast<std::size_t>(i)] * pulse * (0.35 + 0.4 * load);
        out[static_cast<std::size_t>(i)] = static_cast<float>((tone * (0.75 + 0.25 * pulse) + puff) * strength);
    }
    // The per-cycle strength steps at each firing: smooth the whole loop round once more.
    lowPassLoop(out, static_cast<float>(ceilingHz * 1.5));
    lowPassLoop(out, static_cast<float>(ceilingHz * 1.5));
    normalise(out, levels::kEngine);
    return out;
}

}  // namespace

engine::AudioClipPtr engineLoop(const char* name, const EngineSound& sound) {
    const int count = samplesFor(sound.seconds);
    return engine::AudioClip::later(name, kRate, static_cast<std::size_t>(count),
                                    [sound, count] { return engineNote(sound, count); });
}

}  // namespace content::generated
