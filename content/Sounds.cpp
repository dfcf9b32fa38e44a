#include "content/Sounds.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "garage/SettingsPanel.h"

namespace content {

namespace {
constexpr int kRate = 22050;

// A tone gliding from one pitch to another, with a little noise for grit, fading out.
engine::AudioClipPtr tone(const char* name, float seconds, float fromHz, float toHz, float noise, bool fade) {
    const int count = static_cast<int>(seconds * kRate);
    std::vector<float> samples(static_cast<std::size_t>(count));
    double phase = 0.0;
    std::uint32_t seed = 12345u;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        phase += 2.0 * std::numbers::pi * (fromHz + (toHz - fromHz) * t) / kRate;
        seed = seed * 1664525u + 1013904223u;
        const float grit = (static_cast<float>(seed >> 8) / 16777216.0f * 2.0f - 1.0f) * noise;
        const float envelope = fade ? 1.0f - t : 1.0f;
        samples[static_cast<std::size_t>(i)] = (0.6f * static_cast<float>(std::sin(phase)) + grit) * envelope * 0.5f;
    }
    return engine::AudioClip::fromFloat(name, kRate, std::move(samples));
}
}  // namespace

void loadSoundClips(SettingsPanel& panel) {
    panel.carIdleSFX = tone("car idle", 1.0f, 60.0f, 60.0f, 0.1f, false);
    panel.carSpeedUpSFX = tone("car speed up", 1.0f, 90.0f, 90.0f, 0.15f, false);
    panel.carSpeedDownSFX = tone("car speed down", 1.0f, 70.0f, 70.0f, 0.1f, false);
    panel.buttonClickSFX = tone("button click", 0.05f, 1200.0f, 900.0f, 0.0f, true);
    panel.boostStart = tone("boost start", 0.4f, 200.0f, 600.0f, 0.3f, false);
    panel.boostLoop = tone("boost loop", 1.0f, 600.0f, 600.0f, 0.3f, false);
    panel.boostEnd = tone("boost end", 0.4f, 600.0f, 150.0f, 0.3f, true);
    panel.cashCollectingSFX = tone("cash collecting", 0.12f, 1500.0f, 2200.0f, 0.0f, true);
    panel.winSFX = tone("win", 1.2f, 440.0f, 880.0f, 0.0f, true);
    panel.looseSFX = tone("loose", 1.2f, 440.0f, 220.0f, 0.0f, true);
    panel.carCrashSFX = tone("car crash", 0.7f, 120.0f, 40.0f, 0.8f, true);
}

}  // namespace content
