#include "engine/backend/openal/audio_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/log.h"

#ifndef ALC_SOFT_loopback
// The browser's OpenAL has no loopback device: there the sound plays or the game is silent.
using LPALCRENDERSAMPLESSOFT = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
#endif

namespace engine::openal {

// Tears down in the order OpenAL needs: the context stops being current, is destroyed, and only
// then does its device close. Null members are skipped, so a half-opened device can simply be
// dropped.
struct AudioOutput::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    ~Device() {
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

namespace {

// OpenAL Soft's limiter holds the mix under full scale where the sounds add up to more, instead of clipping it.
std::vector<ALCint> withLimiter(ALCdevice* device, std::vector<ALCint> attributes) {
#ifdef ALC_OUTPUT_LIMITER_SOFT  // the browser's OpenAL has none: its mixer is the browser's
    // Asked at run time too: a header that names the limiter does not prove that the loaded
    // library has it.
    if (alcIsExtensionPresent(device, "ALC_SOFT_output_limiter"))
        attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE});
#else
    (void)device;
#endif
    // OpenAL reads the list as pairs of key and value up to a zero. An empty list becomes just
    // that zero, which asks for the defaults.
    attributes.push_back(0);
    return attributes;
}

// Gives null when the extension, its functions, the device or the context is missing; whatever was
// opened by then is closed by Device's destructor. The format is fixed to stereo floats, which
// render() counts on when it sizes its buffer. On success the new context is left current.
std::unique_ptr<AudioOutput::Device> openLoopbackDevice(int sampleRate) {
#ifndef ALC_SOFT_loopback
    (void)sampleRate;
    return nullptr;
#else
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto openDevice =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openDevice || !render) return nullptr;
    auto device = std::make_unique<AudioOutput::Device>();
    device->device = openDevice(nullptr);
    if (!device->device) return nullptr;
    const std::vector<ALCint> attributes = withLimiter(
        device->device,
        {ALC_FREQUENCY, sampleRate, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT});
    device->context = alcCreateContext(device->device, attributes.data());
    if (!device->context || !alcMakeContextCurrent(device->context)) return nullptr;
    device->renderSamples = render;
    return device;
#endif
}

bool isPlaying(unsigned source) {
    // Preset, so that a query that fails reads as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// How far apart two playback positions are, across the loop seam for looping voices.
float positionGap(float a, float b, float length, bool loop) {
    float gap = std::abs(a - b);
    // In a 10 second loop, positions 9.9 and 0.1 are 9.8 apart directly but only 0.2 across the
    // seam. The length check keeps a zero out of fmod.
    if (loop && length > 0.0f) gap = std::min(gap, length - std::fmod(gap, length));
    return gap;
}

constexpr float kDriftTolerance = 0.15f;  // seconds; above a frame hitch, below a noticeable slip

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::open() {
    auto device = std::make_unique<Device>();
    device->device = alcOpenDevice(nullptr);
    if (device->device) {
        // The temporary attribute list lives until the end of this statement, long enough for the
        // call to read it.
        device->context = alcCreateContext(device->device, withLimiter(device->device, {}).data());
        if (device->context && alcMakeContextCurrent(device->context)) {
            // The device may mix at a rate of its own, so the real one is read back over this
            // preset.
            ALCint rate = 44100;
            alcGetIntegerv(device->device, ALC_FREQUENCY, 1, &rate);
            return std::unique_ptr<AudioOutput>(new AudioOutput(std::move(device), false, rate, false));
        }
    }
    // Closes whatever the failed attempt left open before the loopback device is tried.
    device.reset();
    if (auto loop = openLoopbackDevice(44100)) {
        log::warning("audio: no sound device could be opened; the game runs silent");
        // The last flag makes update() render the mix and drop it.
        return std::unique_ptr<AudioOutput>(new AudioOutput(std::move(loop), true, 44100, true));
    }
    log::warning("audio: OpenAL offers no output at all; the game runs silent");
    return nullptr;
}

std::unique_ptr<AudioOutput> AudioOutput::openLoopback(int sampleRate) {
    auto device = openLoopbackDevice(sampleRate);
    if (!device) return nullptr;
    return std::unique_ptr<AudioOutput>(new AudioOutput(std::move(device), true, sampleRate, false));
}

// Expects the device's context to be current already, as open() and openLoopbackDevice() leave it.
AudioOutput::AudioOutput(std::unique_ptr<Device> device, bool loopback, int sampleRate, bool discard)
    : device_(std::move(device)), loopback_(loopback), discard_(discard), sampleRate_(sampleRate) {
    alDistanceModel(AL_NONE);  // the game's sounds are not placed in space
}

// Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached to a
// source. The context and device follow after this body, when device_ is destroyed.
AudioOutput::~AudioOutput() {
    alcMakeContextCurrent(device_->context);
    for (auto& [source, voices] : voices_) {
        release(voices.main);
        for (Voice& v : voices.oneShots) release(v);
    }
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
}

// Asks OpenAL for the state of each voice, so a one-shot that has run out stops counting even
// while it is still listed.
std::size_t AudioOutput::voiceCount() const {
    std::size_t count = 0;
    for (const auto& [source, voices] : voices_) {
        if (voices.mainActive && isPlaying(voices.main.source)) ++count;
        for (const Voice& v : voices.oneShots)
            if (isPlaying(v.source)) ++count;
    }
    return count;
}

unsigned AudioOutput::bufferFor(const AudioClipPtr& clip) {
    auto [it, added] = buffers_.try_emplace(clip.get());
    if (!added && it->second.clip.lock() == clip) return it->second.id;
    if (!added) alDeleteBuffers(1, &it->second.id);
    const std::vector<float>& samples = clip->samples();
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    alGenBuffers(1, &it->second.id);
    alBufferData(it->second.id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                 clip->sampleRate);
    it->second.clip = clip;
    return it->second.id;
}

void AudioOutput::start(Voice& voice, const AudioClipPtr& clip, float position) {
    // The OpenAL source is made on first use and then kept for later clips. It sits at the
    // listener's own position.
    if (!voice.source) {
        alGenSources(1, &voice.source);
        alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(voice.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
    // Rewound, not stopped: an offset set on a stopped source is lost at play
    // (Emscripten's OpenAL even fails on it); on a rewound one it holds.
    alSourceRewind(voice.source);
    // OpenAL lets a buffer be changed only on a source that is neither playing nor paused, which
    // the rewind above ensures. The voice also holds its clip, which keeps the attached buffer
    // from being swept in update().
    if (voice.clip != clip) {
        alSourcei(voice.source, AL_BUFFER, 0);
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(bufferFor(clip)));
        voice.clip = clip;
    }
    alSourcef(voice.source, AL_SEC_OFFSET, std::max(position, 0.0f));
    alSourcePlay(voice.source);
    voice.lastPosition = position;
}

// Predicts the engine's position from the last one: 2.0 seconds plus a 0.1 second frame at pitch
// 1.5 gives 2.15. An engine position more than the tolerance away means a restart or a seek, and
// the voice is moved there. Both sides of the comparison are engine positions; OpenAL's own offset
// is not read.
void AudioOutput::steer(Voice& voice, const AudioSource& source, const AudioVoice& engineVoice, float realSeconds) {
    // OpenAL needs a pitch above zero, hence the floor. The prediction below uses the source's own
    // pitch, so at pitch 0 it expects the position to stand still.
    const float pitch = std::clamp(source.pitch(), 0.01f, 8.0f);
    alSourcef(voice.source, AL_PITCH, pitch);
    alSourcef(voice.source, AL_GAIN, std::max(source.volume() * engineVoice.volume, 0.0f));
    alSourcei(voice.source, AL_LOOPING, engineVoice.loop ? AL_TRUE : AL_FALSE);
    const float length = engineVoice.clip->duration();
    const float expected = voice.lastPosition + realSeconds * std::max(source.pitch(), 0.0f);
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    const bool drifted = positionGap(engineVoice.position, expected, length, engineVoice.loop) > kDriftTolerance;
    // The paused case is how voices resume after pauseAll(). A voice that stopped by itself is
    // restarted only if the engine is still well short of the end: with a 2 second clip, one that
    // stops while the engine is at 1.9 is left alone rather than replaying its tail.
    if (drifted || state == AL_PAUSED || (state != AL_PLAYING && engineVoice.position < length - kDriftTolerance)) {
        alSourceRewind(voice.source);
        alSourcef(voice.source, AL_SEC_OFFSET, std::clamp(engineVoice.position, 0.0f, length));
        alSourcePlay(voice.source);
    }
    voice.lastPosition = engineVoice.position;
}

void AudioOutput::release(Voice& voice) {
    if (voice.source) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    // Drops the clip reference and zeroes the source, so releasing the voice again does nothing.
    voice = Voice{};
}

// Touches only voices that are playing, so finished ones are not marked as paused and later
// resumed by steer().
void AudioOutput::pauseAll() {
    for (auto& [source, voices] : voices_) {
        if (voices.main.source && isPlaying(voices.main.source)) alSourcePause(voices.main.source);
        for (Voice& v : voices.oneShots)
            if (isPlaying(v.source)) alSourcePause(v.source);
    }
}

void AudioOutput::update(const AudioService& audio, float realSeconds) {
    // Another output may have made its own context current since the last call.
    alcMakeContextCurrent(device_->context);
    // The stored volume starts at -1, so the first update sets the gain for any volume from 0 up.
    if (audio.masterVolume() != masterVolume_) {
        masterVolume_ = audio.masterVolume();
        alListenerf(AL_GAIN, std::max(masterVolume_, 0.0f));
    }
    if (audio.paused()) {
        if (!paused_) pauseAll();
        paused_ = true;
    } else {
        // Positions held still during the pause; no time passed for the voices.
        const float step = paused_ ? 0.0f : realSeconds;
        paused_ = false;
        // Sources still listed are marked again below, and the sets left unmarked are released
        // afterwards. The keys may by then point to destroyed sources, so they serve for lookup
        // only and are not followed.
        for (auto& [source, voices] : voices_) voices.seen = false;
        for (const AudioSource* source : audio.sources()) {
            SourceVoices& voices = voices_[source];
            voices.seen = true;
            const AudioVoice& main = source->mainVoice();
            if (source->isPlaying() && main.clip) {
                if (!voices.mainActive || voices.main.clip != main.clip) start(voices.main, main.clip, main.position);
                // mainActive still describes the previous update here, so a voice that was
                // inactive until now is steered with no time elapsed. That is why the flag is set
                // only afterwards.
                steer(voices.main, *source, main, voices.mainActive ? step : 0.0f);
                voices.mainActive = true;
            } else if (voices.mainActive) {
                alSourceStop(voices.main.source);
                voices.mainActive = false;
            }
            // One-shots join at the end and leave in any order: pair them up in order, by clip.
            std::vector<Voice>& old = voices.oneShots;
            paired_.clear();
            std::size_t cursor = 0;
            for (const AudioVoice& shot : source->oneShots()) {
                // With old clips A, B, C and shots A, C, D: A pairs with A, C skips B and releases
                // it, and D finds no partner and starts a new voice. A shot without a partner
                // leaves the cursor where it was.
                std::size_t match = cursor;
                while (match < old.size() && old[match].clip != shot.clip) ++match;
                if (match < old.size()) {
                    for (std::size_t gone = cursor; gone < match; ++gone) release(old[gone]);
                    // This copy takes over the OpenAL source, so the old entry must not be
                    // released as well; moving the cursor past it sees to that.
                    paired_.push_back(old[match]);
                    steer(paired_.back(), *source, shot, step);
                    cursor = match + 1;
                } else {
                    paired_.emplace_back();
                    start(paired_.back(), shot.clip, shot.position);
                    steer(paired_.back(), *source, shot, 0.0f);
                }
            }
            for (std::size_t gone = cursor; gone < old.size(); ++gone) release(old[gone]);
            // The scratch list now holds the old entries, already released or handed over.
            // Clearing it later frees no OpenAL source, since Voice has no destructor of its own.
            old.swap(paired_);
        }
        for (auto it = voices_.begin(); it != voices_.end();) {
            if (it->second.seen) {
                ++it;
                continue;
            }
            release(it->second.main);
            for (Voice& v : it->second.oneShots) release(v);
            it = voices_.erase(it);
        }
    }

    // A loopback device advances only when rendered, so without this the voices would stand still.
    // A frame of 0.016 seconds at 44100 takes 706 sample frames.
    if (discard_) render(static_cast<int>(std::lround(realSeconds * static_cast<float>(sampleRate_))));
    // About every ten seconds at 60 updates a second. Each voice holds its clip, so a buffer whose
    // clip has expired is attached to no source and can be deleted.
    if (++updates_ % 600 == 0) {
        for (auto it = buffers_.begin(); it != buffers_.end();) {
            if (!it->second.clip.expired()) {
                ++it;
                continue;
            }
            alDeleteBuffers(1, &it->second.id);
            it = buffers_.erase(it);
        }
    }
}

// A count of zero or less gives an empty mix. The returned buffer is reused, so its contents last
// only until the next call.
const std::vector<float>& AudioOutput::render(int frames) {
    mix_.resize(static_cast<std::size_t>(std::max(frames, 0)) * 2);
    if (loopback_ && frames > 0) device_->renderSamples(device_->device, mix_.data(), frames);
    return mix_;
}

}  // namespace engine::openal
