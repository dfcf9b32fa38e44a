/*
 * Builds clips from float or 16-bit samples, both through fromFloat, and derives their length in
 * seconds.
 */
#include "platform/engine/audio.h"

namespace engine {

float AudioClip::duration() const {
    if (sampleRate <= 0) return 0.0f;
    // Counts one sample per tick of the rate: 22050 samples at 44100 last 0.5 s.
    return static_cast<float>(samples.size()) / static_cast<float>(sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::fromFloat(std::string name, int sampleRate, std::vector<float> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->samples = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromInt16(std::string name, int sampleRate,
                                                const std::vector<std::int16_t>& samples) {
    std::vector<float> converted;
    converted.reserve(samples.size());
    // Maps -32768 to exactly -1.0 and 32767 to just under 1.0.
    for (std::int16_t s : samples) converted.push_back(static_cast<float>(s) / 32768.0f);
    return fromFloat(std::move(name), sampleRate, std::move(converted));
}

}  // namespace engine
