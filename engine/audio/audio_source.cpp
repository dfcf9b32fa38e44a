#include <algorithm>
#include <cmath>

#include "platform/engine/audio.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"

namespace engine {

// The service holds a plain pointer to this source, so it must be taken off the list here if
// onDestroy has not done so. A service that goes first clears service_.
AudioSource::~AudioSource() {
    if (service_) service_->remove(*this);
}

AudioService& AudioSource::audio() { return service_ ? *service_ : world().service<AudioService>(); }

void AudioSource::onCreate() {
    service_ = &world().service<AudioService>();
    service_->add(*this);
    oneShots_.reserve(4);  // a few overlapping voices without growing mid-race
}

void AudioSource::onEnable() {
    if (playOnAwake && clip_) play();
}

// A source that stops being live falls silent, as its object left the scene.
void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
    if (service_) service_->remove(*this);
    service_ = nullptr;
}

void AudioSource::setClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    if (playing_) {
        // Stop is recorded before the swap so that it names the old clip; the Change below names
        // the new one. One-shots play on.
        playing_ = false;
        audio().record(AudioEventKind::Stop, this, clip_.get(), volume_);
    }
    clip_ = std::move(clip);
    main_ = AudioVoice{};
    audio().record(AudioEventKind::Change, this, clip_.get(), volume_);
}

void AudioSource::setVolume(float volume) {
    if (volume == volume_) return;
    volume_ = volume;
    audio().record(AudioEventKind::Change, this, clip_.get(), volume_);
}

void AudioSource::setPitch(float pitch) {
    if (pitch == pitch_) return;
    pitch_ = pitch;
    audio().record(AudioEventKind::Change, this, clip_.get(), volume_);
}

void AudioSource::setLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    main_.loop = loop;
    audio().record(AudioEventKind::Change, this, clip_.get(), volume_);
}

void AudioSource::play() {
    if (!clip_ || !isActiveAndEnabled()) {
        if (!isActiveAndEnabled())
            log::warning("cannot play audio on the inactive or disabled source of " + object().name());
        audio().record(AudioEventKind::Refused, this, clip_.get(), volume_);
        return;
    }
    main_ = AudioVoice{clip_, 1.0f, 0.0f, loop_};
    playing_ = true;
    audio().record(AudioEventKind::Play, this, clip_.get(), volume_);
}

void AudioSource::playOneShot(AudioClipPtr clip, float volume) {
    if (!clip || !isActiveAndEnabled()) {
        if (!isActiveAndEnabled())
            log::warning("cannot play audio on the inactive or disabled source of " + object().name());
        audio().record(AudioEventKind::Refused, this, clip.get(), volume);
        return;
    }
    audio().record(AudioEventKind::PlayOneShot, this, clip.get(), volume);
    oneShots_.push_back(AudioVoice{std::move(clip), volume, 0.0f, false});
}

void AudioSource::stop() {
    // A silent source records nothing; otherwise one Stop covers the main voice and all one-shots.
    if (!playing_ && oneShots_.empty()) return;
    playing_ = false;
    main_.position = 0.0f;
    oneShots_.clear();
    audio().record(AudioEventKind::Stop, this, clip_.get(), volume_);
}

void AudioSource::advance(float realSeconds) {
    // Pitch scales the speed: at pitch 2, 0.1 s moves a voice by 0.2 s. A negative pitch counts as
    // zero and holds it still.
    const float step = realSeconds * std::max(pitch_, 0.0f);
    if (playing_) {
        const float length = clip_->duration();
        main_.position += step;
        if (main_.position >= length) {
            if (loop_ && length > 0.0f) {
                // Keeps the overshoot so a loop holds its rhythm: 2.1 s into a 2 s clip becomes
                // 0.1 s. The length check above keeps fmod from dividing by zero.
                main_.position = std::fmod(main_.position, length);
            } else if (!loop_) {
                playing_ = false;
                main_.position = 0.0f;
                audio().record(AudioEventKind::Finish, this, clip_.get(), volume_);
            }
        }
    }
    for (auto& voice : oneShots_) voice.position += step;
    std::erase_if(oneShots_, [&](const AudioVoice& voice) {
        if (voice.position < voice.clip->duration()) return false;
        audio().record(AudioEventKind::Finish, this, voice.clip.get(), voice.volume);
        return true;
    });
}

}  // namespace engine
