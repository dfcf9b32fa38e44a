#pragma once
// Small building blocks for the synthesised sounds: oscillators, noise,
// envelopes and filters on plain sample buffers at one low sample rate.
// Mono 22050 Hz is plenty for a phone speaker and keeps start-up fast.
#include <cstdint>
#include <vector>

namespace content::generated::synth {

constexpr int kRate = 22050;
using Buffer = std::vector<float>;

inline int samplesFor(double seconds) { return static_cast<int>(seconds * kRate + 0.5); }

// Repeatable white noise in -1..1.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// A one-pole low-pass; cutoff in Hz.
class LowPass {
public:
    explicit LowPass(float cutoffHz) { setCutoff(cutoffHz); }
    void setCutoff(float cutoffHz);
    float operator()(float x) { return state_ += k_ * (x - state_); }
    float state() const { return state_; }
    void setState(float s) { state_ = s; }

private:
    float k_ = 1.0f;
    float state_ = 0.0f;
};

// Low-passes a loop in place so that it still joins up: the filter first runs
// round the loop once to settle, so it starts from where it will end.
void lowPassLoop(Buffer& samples, float cutoffHz);

// Noise low-passed so that the buffer repeats without a seam: the filter runs
// round the buffer twice and keeps the second pass, whose start follows on
// from the end.
Buffer loopingNoise(int count, float cutoffHz, std::uint32_t seed);

// Scales the buffer so its largest sample is `peak`.
void normalise(Buffer& samples, float peak);
// Adds `source` into `target` from sample `at`, wrapping past the end (for loops).
void mixWrapped(Buffer& target, const Buffer& source, int at, float gain = 1.0f);
// Adds `source` into `target` from sample `at`, dropping what runs past the end.
void mix(Buffer& target, const Buffer& source, int at, float gain = 1.0f);

// Soft saturation: keeps peaks below 1 without the edges of hard clipping.
inline float soft(float x) { return x / (1.0f + (x < 0 ? -x : x)); }

// A plucked string (Karplus-Strong) at a frequency, for the music.
Buffer pluck(float hz, double seconds, float brightness, std::uint32_t seed);
// A tone of a few harmonics with an attack and an exponential decay.
Buffer bell(float hz, double seconds, float attack, float decay, const std::vector<float>& harmonics);
// Drums.
Buffer kick(double seconds);
Buffer snare(double seconds, std::uint32_t seed);
Buffer hat(double seconds, std::uint32_t seed);

// Equal temperament: MIDI note to Hz (69 = A4 = 440 Hz).
float noteHz(int midiNote);

}  // namespace content::generated::synth
