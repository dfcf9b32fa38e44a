#pragma once
// Audio: clips, sources on scene objects, the master volume and the global
// pause. Everything is plain state: the window backend walks sources() and
// their voices to feed the sound device; headless, the event log tells tests
// what started, stopped or changed, and playback positions advance with real
// time so isPlaying() stays truthful without a device.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"

namespace engine {

// Mono PCM samples in -1..1 at a sample rate. A clip may be made later: its
// length is known up front, so sources can play it and keep time headless
// without its samples, which are made on the first call to samples() (the
// sound device's, or the window's warm-up ahead of it).
class AudioClip {
public:
    std::string name;
    int sampleRate = 44100;

    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    AudioClip(std::string name, int sampleRate, std::size_t sampleCount, std::function<std::vector<float>()> make);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Makes them first if they are not made yet; throws ContentError when the
    // maker broke its promise of sampleCount() samples.
    const std::vector<float>& samples() const;
    std::size_t sampleCount() const { return sampleCount_; }
    bool made() const;
    // Seconds at the clip's own pitch.
    float duration() const;

    static std::shared_ptr<AudioClip> fromFloat(std::string name, int sampleRate, std::vector<float> samples);
    static std::shared_ptr<AudioClip> fromInt16(std::string name, int sampleRate,
                                                const std::vector<std::int16_t>& samples);
    // A clip of `sampleCount` samples that `make` makes on first use.
    static std::shared_ptr<AudioClip> later(std::string name, int sampleRate, std::size_t sampleCount,
                                            std::function<std::vector<float>()> make);

private:
    bool make() const;

    std::size_t sampleCount_ = 0;
    mutable std::once_flag once_;
    mutable std::atomic<bool> made_ = false;
    mutable std::function<std::vector<float>()> make_;
    mutable std::vector<float> samples_;
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// One sound being played by a source: its clip from the start or a one-shot.
struct AudioVoice {
    AudioClipPtr clip;
    float volume = 1.0f;    // the voice's own scale: 1 for the source's clip, the one-shot's volume otherwise
    float position = 0.0f;  // seconds into the clip
    bool loop = false;
};

class AudioService;

class AudioSource : public Component {
public:
    ~AudioSource() override;

    AudioClipPtr clip() const { return clip_; }
    // A new clip stops what the source was playing from its old one.
    void setClip(AudioClipPtr clip);
    float volume() const { return volume_; }
    void setVolume(float volume);
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    // Starts the clip when the source becomes live (scene content sets it).
    bool playOnAwake = false;

    // Plays the source's clip from the start. Needs a clip and a live source.
    void play();
    // Plays a clip over whatever else sounds, at volume × the source's volume.
    void playOneShot(AudioClipPtr clip, float volume = 1.0f);
    // Silences the clip and every one-shot.
    void stop();
    // The source's own clip is sounding (one-shots are not counted; see oneShots()).
    bool isPlaying() const { return playing_; }
    // Seconds into the source's clip.
    float time() const { return main_.position; }

    // What the backend plays: the source's clip (when isPlaying) and the one-shots.
    const AudioVoice& mainVoice() const { return main_; }
    const std::vector<AudioVoice>& oneShots() const { return oneShots_; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class AudioService;
    void advance(float realSeconds);
    AudioService& audio();

    AudioService* service_ = nullptr;
    AudioClipPtr clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playing_ = false;
    AudioVoice main_;
    std::vector<AudioVoice> oneShots_;
};

enum class AudioEventKind {
    Play,          // a source started its clip
    PlayOneShot,   // a one-shot started; volume is the one-shot's own
    Stop,          // stopped by request, by a new clip or by disabling the source
    Finish,        // a clip that does not loop reached its end
    Change,        // volume, pitch, loop or clip of a source changed
    Pause,         // the global pause began
    Resume,        // the global pause ended
    MasterVolume,  // the master volume changed
    Refused,       // play asked of a source that has no clip or is not live
};

struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    std::string source;   // the source's object name ("" for global events)
    std::string clip;     // the clip's name ("" when none)
    float volume = 1.0f;  // the source's volume (or one-shot volume, or master volume)
    float pitch = 1.0f;
    bool loop = false;
    double time = 0.0;  // unscaled seconds since the world started
};

class AudioService : public Service {
public:
    explicit AudioService(World& world);
    ~AudioService() override;

    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume);

    // The global pause freezes every source where it stands; resuming goes on
    // from there. A source started during the pause is playing but holds at
    // its start until the pause ends.
    bool paused() const { return paused_; }
    void setPaused(bool paused);

    // Every source on a live or inactive object, in creation order.
    const std::vector<AudioSource*>& sources() const { return sources_; }

    // The most recent events, oldest first; the oldest drop off past 16384.
    const std::deque<AudioEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    // The latest event of the kind for the clip name, or nullptr.
    const AudioEvent* lastEvent(AudioEventKind kind, std::string_view clipName) const;

    // Advances every live source by the real time of the frame (not during the pause).
    void onInput() override;

private:
    friend class AudioSource;
    void add(AudioSource& source);
    void remove(AudioSource& source);
    void record(AudioEventKind kind, const AudioSource* source, const AudioClip* clip, float volume);

    World& world_;
    float masterVolume_ = 1.0f;
    bool paused_ = false;
    std::vector<AudioSource*> sources_;
    std::deque<AudioEvent> events_;
};

// The current world's audio.
inline AudioService& audio() { return world().service<AudioService>(); }

}  // namespace engine
