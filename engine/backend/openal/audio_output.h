#pragma once
// Plays the engine's audio sources through OpenAL Soft: each source's clip
// and one-shots as OpenAL voices with the source's pitch, volume and
// looping, the master volume as the listener's gain, and the global pause.
// The engine's own playback positions lead: a voice that drifts from them
// (a restart, a seek) is moved back in step.
//
// Without a sound device the mix goes to OpenAL's loopback device and is
// thrown away, so everything runs the same, silently. Tests open the
// loopback device themselves and read the mix back.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/audio.h"

namespace engine::openal {

class AudioOutput {
public:
    // The default sound device, else a silent loopback output (said once in
    // the log), else nullptr when OpenAL offers neither.
    static std::unique_ptr<AudioOutput> open();
    // A loopback output whose mix render() returns (stereo, interleaved).
    static std::unique_ptr<AudioOutput> openLoopback(int sampleRate = 44100);

    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Brings the voices in step with the sources after a frame of realSeconds.
    void update(const AudioService& audio, float realSeconds);
    // Loopback only: the next frames of the mix, two floats per frame.
    const std::vector<float>& render(int frames);

    bool loopback() const { return loopback_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t voiceCount() const;

    struct Device;

private:
    struct Voice {
        unsigned source = 0;
        AudioClipPtr clip;
        float lastPosition = 0.0f;
    };
    struct SourceVoices {
        Voice main;
        bool mainActive = false;
        std::vector<Voice> oneShots;
        bool seen = false;
    };
    AudioOutput(std::unique_ptr<Device> device, bool loopback, int sampleRate, bool discard);
    unsigned bufferFor(const AudioClipPtr& clip);
    void start(Voice& voice, const AudioClipPtr& clip, float position);
    void steer(Voice& voice, const AudioSource& source, const AudioVoice& engineVoice, float realSeconds);
    void release(Voice& voice);
    void pauseAll();

    std::unique_ptr<Device> device_;
    bool loopback_ = false;
    bool discard_ = false;  // the loopback stands in for a missing device
    int sampleRate_ = 44100;
    bool paused_ = false;
    float masterVolume_ = -1.0f;
    std::unordered_map<const AudioSource*, SourceVoices> voices_;
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned id = 0;
    };
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::vector<float> mix_;
    std::vector<Voice> paired_;  // scratch, kept to avoid allocating each frame
    std::uint64_t updates_ = 0;
};

}  // namespace engine::openal
