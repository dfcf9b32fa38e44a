#include "content/generated/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::generated::synth {

namespace {
constexpr double kTau = 2.0 * std::numbers::pi;
}

void LowPass::setCutoff(float cutoffHz) { k_ = static_cast<float>(1.0 - std::exp(-kTau * cutoffHz / kRate)); }

void lowPassLoop(Buffer& samples, float cutoffHz) {
    LowPass lp(cutoffHz);
    for (float s : samples) lp(s);
    for (float& s : samples) s = lp(s);
}

Buffer loopingNoise(int count, float cutoffHz, std::uint32_t seed) {
    Noise noise(seed);
    // The raw noise stays in its own buffer because the second pass must read the same unfiltered
    // input as the first.
    Buffer white(static_cast<std::size_t>(count));
    for (float& s : white) s = noise.next();
    Buffer out(white.size());
    // Two filters in series cut the highs more steeply than one. Both keep their state between the
    // passes.
    LowPass lp(cutoffHz), lp2(cutoffHz);
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < white.size(); ++i) out[i] = lp2(lp(white[i]));
    return out;
}

void normalise(Buffer& samples, float peak) {
    float top = 0.0f;
    for (float s : samples) top = std::max(top, std::fabs(s));
    // A silent or empty buffer stays as it is, which also avoids dividing by zero.
    if (top <= 0.0f) return;
    const float k = peak / top;
    for (float& s : samples) s *= k;
}

void mixWrapped(Buffer& target, const Buffer& source, int at, float gain) {
    // Without this check an empty target would mean a modulo by zero.
    if (target.empty()) return;
    // With 100 samples in the target, a start of 250 begins at 50. A source longer than the target
    // goes round again and adds to itself.
    std::size_t j = static_cast<std::size_t>(at) % target.size();
    for (float s : source) {
        target[j] += s * gain;
        if (++j == target.size()) j = 0;
    }
}

void mix(Buffer& target, const Buffer& source, int at, float gain) {
    for (std::size_t i = 0; i < source.size(); ++i) {
        const std::size_t j = static_cast<std::size_t>(at) + i;
        if (j >= target.size()) break;
        target[j] += source[i] * gain;
    }
}

Buffer pluck(float hz, double seconds, float brightness, std::uint32_t seed) {
    // The ring's length sets the pitch: 440 Hz gives 50 samples. At least 2 are kept so that each
    // sample has another to average with.
    const int period = std::max(2, static_cast<int>(std::lround(kRate / hz)));
    Noise noise(seed);
    Buffer ring(static_cast<std::size_t>(period));
    // A softened burst: less fizz than raw noise.
    float last = 0.0f;
    // A brightness of 1 keeps the raw noise; smaller values smooth it and make the note duller.
    for (float& s : ring) s = last = last + (noise.next() - last) * brightness;
    Buffer out(static_cast<std::size_t>(samplesFor(seconds)));
    std::size_t pos = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t next = (pos + 1) % ring.size();
        const float s = ring[pos];
        // Averaging neighbours wears high frequencies down faster than low ones, as on a real
        // string, and 0.996 makes the whole note die away.
        ring[pos] = 0.996f * 0.5f * (s + ring[next]);
        out[i] = s;
        pos = next;
    }
    // Fade the very end so the note never stops on a step.
    const std::size_t tail = std::min<std::size_t>(out.size(), 256);
    for (std::size_t i = 0; i < tail; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / tail;
    return out;
}

Buffer bell(float hz, double seconds, float attack, float decay, const std::vector<float>& harmonics) {
    Buffer out(static_cast<std::size_t>(samplesFor(seconds)));
    // Each harmonic is a phasor turned by a fixed step per sample: no sine calls in the loop.
    struct Partial {
        double re, im, stepRe, stepIm, gain;
    };
    std::vector<Partial> partials;
    for (std::size_t h = 0; h < harmonics.size(); ++h) {
        const double f = hz * static_cast<double>(h + 1);
        // Harmonics from about 9900 Hz up would come near or pass half the sample rate and fold
        // back as false tones. Frequencies rise with h, so the loop can stop here.
        if (f >= kRate * 0.45) break;
        if (harmonics[h] == 0.0f) continue;
        const double w = kTau * f / kRate;
        partials.push_back({1.0, 0.0, std::cos(w), std::sin(w), harmonics[h]});
    }
    // Multiplied in once per sample, this brings the level to 1/e, about 37 percent, after `decay`
    // seconds.
    const double fade = std::exp(-1.0 / (decay * kRate));
    const double rise = attack > 0.0f ? 1.0 / (attack * kRate) : 1.0;
    const double closeFrom = seconds - 0.005;  // the last few milliseconds close to zero: no step at the end
    double level = 1.0, attackLevel = attack > 0.0f ? 0.0 : 1.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double s = 0.0;
        for (Partial& p : partials) {
            s += p.gain * p.im;
            // The new real part waits in a local because the next line still needs the old one.
            const double re = p.re * p.stepRe - p.im * p.stepIm;
            p.im = p.re * p.stepIm + p.im * p.stepRe;
            p.re = re;
        }
        const double t = static_cast<double>(i) / kRate;
        const double close = t > closeFrom ? std::max(0.0, (seconds - t) / 0.005) : 1.0;
        out[i] = static_cast<float>(s * attackLevel * level * close);
        level *= fade;
        attackLevel = std::min(1.0, attackLevel + rise);
    }
    return out;
}

Buffer kick(double seconds) {
    Buffer out(static_cast<std::size_t>(samplesFor(seconds)));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = 45.0 + 90.0 * std::exp(-t / 0.03);
        // The pitch falls from 135 towards 45 Hz, so the phase is summed step by step; this keeps
        // the wave continuous while the frequency changes.
        phase += kTau * hz / kRate;
        out[i] = static_cast<float>(std::sin(phase) * std::exp(-t / 0.12) * std::min(1.0, (seconds - t) / 0.005));
    }
    return out;
}

Buffer snare(double seconds, std::uint32_t seed) {
    Noise noise(seed);
    LowPass body(5000.0f);
    Buffer out(static_cast<std::size_t>(samplesFor(seconds)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The 185 Hz tone dies away faster than the noise, so the hit starts with a body and ends
        // as rattle.
        const double tone = std::sin(kTau * 185.0 * t) * std::exp(-t / 0.04);
        const double rattle = body(noise.next()) * std::exp(-t / 0.07);
        out[i] = static_cast<float>((0.5 * tone + 0.7 * rattle) * std::min(1.0, (seconds - t) / 0.005));
    }
    return out;
}

Buffer hat(double seconds, std::uint32_t seed) {
    Noise noise(seed);
    LowPass low(6000.0f);
    Buffer out(static_cast<std::size_t>(samplesFor(seconds)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float n = noise.next();
        const float high = n - low(n);  // what the low-pass leaves out: the hiss
        out[i] = static_cast<float>(high * std::exp(-t / 0.02) * std::min(1.0, (seconds - t) / 0.003));
    }
    return out;
}

// Twelve notes double the frequency, so 57 gives 220 Hz. The float division keeps the steps
// between octaves.
float noteHz(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

}  // namespace content::generated::synth
