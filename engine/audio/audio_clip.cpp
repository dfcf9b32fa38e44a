#include <string>

#include "engine/core/warm_up.h"
#include "platform/engine/audio.h"
#include "platform/engine/errors.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name(std::move(name)), sampleRate(sampleRate), sampleCount_(samples.size()), samples_(std::move(samples)) {
    std::call_once(once_, [] {});
    made_ = true;
}

AudioClip::AudioClip(std::string name, int sampleRate, std::size_t sampleCount,
                     std::function<std::vector<float>()> make)
    : name(std::move(name)), sampleRate(sampleRate), sampleCount_(sampleCount), make_(std::move(make)) {}

const std::vector<float>& AudioClip::samples() const {
    make();
    return samples_;
}

bool AudioClip::make() const {
    bool madeNow = false;
    std::call_once(once_, [&] {
        std::vector<float> made = make_();
        // Sources kept time by the promised length: a clip of another length would play out of step.
        if (made.size() != sampleCount_)
            throw ContentError("the clip '" + name + "' came out " + std::to_string(made.size()) +
                               " samples long instead of " + std::to_string(sampleCount_));
        samples_ = std::move(made);
        make_ = nullptr;
        made_ = true;
        madeNow = true;
    });
    return madeNow;
}

bool AudioClip::made() const { return made_; }

float AudioClip::duration() const {
    if (sampleRate <= 0) return 0.0f;
    return static_cast<float>(sampleCount_) / static_cast<float>(sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::fromFloat(std::string name, int sampleRate, std::vector<float> samples) {
    return std::make_shared<AudioClip>(std::move(name), sampleRate, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::fromInt16(std::string name, int sampleRate,
                                                const std::vector<std::int16_t>& samples) {
    std::vector<float> converted;
    converted.reserve(samples.size());
    // Maps -32768 to exactly -1.0 and 32767 to just under 1.0.
    for (std::int16_t s : samples) converted.push_back(static_cast<float>(s) / 32768.0f);
    return fromFloat(std::move(name), sampleRate, std::move(converted));
}

std::shared_ptr<AudioClip> AudioClip::later(std::string name, int sampleRate, std::size_t sampleCount,
                                            std::function<std::vector<float>()> make) {
    auto clip = std::make_shared<AudioClip>(std::move(name), sampleRate, sampleCount, std::move(make));
    queueWarmUp([weak = std::weak_ptr<const AudioClip>(clip)] {
        const std::shared_ptr<const AudioClip> c = weak.lock();
        return c && c->make();
    });
    return clip;
}

}  // namespace engine
