#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "content/generated/SoundClips.h"
#include "content/generated/SoundLevels.h"
#include "content/generated/Synth.h"

namespace content::generated {

using namespace synth;

namespace {

// A loop's tempo and length: whole bars in 4/4.
struct Loop {
    double bpm;
    int bars;
    double beatSeconds() const { return 60.0 / bpm; }
    int sampleCount() const { return samplesFor(beatSeconds() * (bars * 4)); }
};

// Notes are placed by beat, and whatever rings past the last bar is folded
// back onto the start so the loop joins up.
class Sequencer {
public:
    explicit Sequencer(const Loop& loop) : beat_(loop.beatSeconds()) {
        samples_.assign(static_cast<std::size_t>(loop.sampleCount()), 0.0f);
    }
    double beatSeconds() const { return beat_; }
    void add(double atBeat, const Buffer& sound, float gain) {
        mixWrapped(samples_, sound, samplesFor(atBeat * beat_), gain);
    }
    Buffer take() { return std::move(samples_); }

private:
    double beat_;
    Buffer samples_;
};

// Repeated notes are made once: the loops play the same few notes many times.
class NoteCache {
public:
    const Buffer& pluck(int note, double seconds, float brightness) {
        return get(0, note, seconds,
                   [&] { return synth::pluck(noteHz(note), seconds, brightness, static_cast<std::uint32_t>(note)); });
    }
    const Buffer& bell(int note, double seconds, float attack, float decay, const std::vector<float>& harmonics) {
        return get(static_cast<int>(harmonics.size() * 1000 + attack * 100), note, seconds,
                   [&] { return synth::bell(noteHz(note), seconds, attack, decay, harmonics); });
    }

private:
    template <class Make>
    const Buffer& get(int kind, int note, double seconds, Make make) {
        const auto key = std::make_tuple(kind, note, static_cast<int>(seconds * 1000.0));
        auto it = made_.find(key);
        if (it == made_.end()) it = made_.emplace(key, make()).first;
        return it->second;
    }
    std::map<std::tuple<int, int, int>, Buffer> made_;
};

struct Chord {
    int root;                // MIDI note of the bass
    std::vector<int> tones;  // MIDI notes of the chord, low to high
};

// Chord tones one after another, up and down, for an arpeggio or a tune.
int tone(const Chord& c, int step) {
    const int n = static_cast<int>(c.tones.size());
    const int cycle = 2 * n - 2;
    const int k = step % cycle;
    return c.tones[static_cast<std::size_t>(k < n ? k : cycle - k)];
}

Buffer finish(Buffer samples) {
    for (float& s : samples) s = soft(s * 1.2f);
    normalise(samples, levels::kMusic);
    return samples;
}

constexpr Loop kMenuLoop{92.0, 8};
constexpr Loop kRaceLoop{132.0, 8};

Buffer menuTune() {
    // A relaxed I-vi-IV-V in C: soft chords, a plucked arpeggio, a simple tune.
    const std::vector<Chord> chords = {
        {48, {60, 64, 67, 72}}, {45, {57, 60, 64, 69}}, {41, {53, 57, 60, 65}}, {43, {55, 59, 62, 67}}};
    Sequencer seq(kMenuLoop);
    const double beat = seq.beatSeconds();
    NoteCache notes;
    Noise choice(9);
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[static_cast<std::size_t>(bar % 4)];
        const double at = bar * 4.0;
        for (int note : {c.tones[0], c.tones[1], c.tones[2]})
            seq.add(at, notes.bell(note, beat * 4.4, 0.25f, 1.6f, {1.0f, 0.35f, 0.12f}), 0.07f);
        seq.add(at, notes.bell(c.root, beat * 2.2, 0.01f, 0.6f, {1.0f, 0.5f, 0.2f}), 0.3f);
        seq.add(at + 2.0, notes.bell(c.root + 7, beat * 2.2, 0.01f, 0.6f, {1.0f, 0.5f, 0.2f}), 0.22f);
        for (int step = 0; step < 8; ++step)
            seq.add(at + step * 0.5, notes.pluck(tone(c, step) + 12, beat * 1.5, 0.4f), 0.16f);
        // The tune: a chord tone on most beats, held over the bar's end now and then.
        for (int b = 0; b < 4; ++b) {
            if (choice.next() < -0.4f) continue;
            const int pick = static_cast<int>((choice.next() + 1.0f) * 2.0f);
            const double length = (b == 3 ? 2.0 : 1.0) * beat;
            seq.add(
                at + b,
                notes.bell(c.tones[static_cast<std::size_t>(pick % 4)] + 12, length, 0.02f, 0.5f, {1.0f, 0.2f, 0.1f}),
                0.14f);
        }
    }
    return finish(seq.take());
}

Buffer raceTune() {
    // Driving vi-IV-I-V in A minor at 132 beats a minute: drums, a pumping bass, a fast arpeggio.
    const std::vector<Chord> chords = {
        {45, {57, 60, 64, 69}}, {41, {53, 57, 60, 65}}, {48, {55, 60, 64, 67}}, {43, {55, 59, 62, 67}}};
    Sequencer seq(kRaceLoop);
    const double beat = seq.beatSeconds();
    const Buffer kickDrum = kick(0.35), snareDrum = snare(0.25, 7), hiHat = hat(0.06, 8);
    NoteCache notes;
    Noise choice(21);
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[static_cast<std::size_t>(bar % 4)];
        const double at = bar * 4.0;
        for (int b = 0; b < 4; ++b) {
            seq.add(at + b, kickDrum, b % 2 == 0 ? 0.9f : 0.55f);
            if (b % 2 == 1) seq.add(at + b, snareDrum, 0.45f);
            seq.add(at + b + 0.5, hiHat, 0.25f);
            seq.add(at + b, hiHat, 0.12f);
        }
        for (int e = 0; e < 8; ++e)
            seq.add(at + e * 0.5, notes.pluck(c.root - 12 + (e % 4 == 3 ? 12 : 0), beat * 0.5, 0.6f), 0.5f);
        for (int s = 0; s < 16; ++s) seq.add(at + s * 0.25, notes.pluck(tone(c, s) + 12, beat * 0.6, 0.7f), 0.13f);
        // The second half of the loop adds a lead line over the arpeggio.
        if (bar >= 4)
            for (int b = 0; b < 4; ++b) {
                const int pick = static_cast<int>((choice.next() + 1.0f) * 2.0f) % 4;
                seq.add(at + b,
                        notes.bell(c.tones[static_cast<std::size_t>(pick)] + 12, beat * 0.9, 0.01f, 0.2f,
                                   {1.0f, 0.0f, 0.4f, 0.0f, 0.2f}),
                        0.16f);
            }
    }
    return finish(seq.take());
}

}  // namespace

// Synthesised on first use: a whole tune takes longer to make than a race frame.
engine::AudioClipPtr menuMusic() {
    return engine::AudioClip::later("menu music", kRate, static_cast<std::size_t>(kMenuLoop.sampleCount()), menuTune);
}

engine::AudioClipPtr raceMusic() {
    return engine::AudioClip::later("race music", kRate, static_cast<std::size_t>(kRaceLoop.sampleCount()), raceTune);
}

}  // namespace content::generated
