#include <algorithm>

#include "platform/engine/audio.h"
#include "platform/engine/object.h"

namespace engine {

namespace {
// Enough for a test or a replay to look back over a race's recent sounds
// without the log growing for as long as the game runs.
constexpr std::size_t kMaxEvents = 16384;
}  // namespace

AudioService::AudioService(World& world) : world_(world) {}

AudioService::~AudioService() {
    for (AudioSource* source : sources_) source->service_ = nullptr;
}

void AudioService::setMasterVolume(float volume) {
    if (volume == masterVolume_) return;
    masterVolume_ = volume;
    record(AudioEventKind::MasterVolume, nullptr, nullptr, volume);
}

void AudioService::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    record(paused ? AudioEventKind::Pause : AudioEventKind::Resume, nullptr, nullptr, masterVolume_);
}

const AudioEvent* AudioService::lastEvent(AudioEventKind kind, std::string_view clipName) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->kind == kind && it->clip == clipName) return &*it;
    return nullptr;
}

// Positions move at the start of a frame by the real time since the last one,
// so a sound started during a frame begins counting from the next.
void AudioService::onInput() {
    if (paused_) return;
    const float real = world_.time().unscaledDeltaTime;
    for (std::size_t i = 0; i < sources_.size(); ++i)
        if (sources_[i]->isActiveAndEnabled()) sources_[i]->advance(real);
}

void AudioService::add(AudioSource& source) { sources_.push_back(&source); }

void AudioService::remove(AudioSource& source) { std::erase(sources_, &source); }

void AudioService::record(AudioEventKind kind, const AudioSource* source, const AudioClip* clip, float volume) {
    AudioEvent event;
    event.kind = kind;
    if (source) {
        event.source = source->object().name();
        event.pitch = source->pitch();
        event.loop = source->loop();
    }
    if (clip) event.clip = clip->name;
    event.volume = volume;
    event.time = world_.time().unscaledTime;
    if (events_.size() >= kMaxEvents) events_.pop_front();
    events_.push_back(std::move(event));
}

}  // namespace engine
