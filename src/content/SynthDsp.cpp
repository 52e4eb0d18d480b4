/*
 * Turns curves over time into audio samples. Tone and Noise create float buffers, the filters,
 * Multiply and Saturate reshape them in place, Add layers one over another, and Finish makes the
 * 16-bit clip. Curves are called once per sample with time counted from the start of their own
 * buffer, so a part keeps its own clock wherever Add places it. Levels may pass 1 along the way,
 * because Finish scales by the measured peak. Nothing is kept between calls except the state of
 * the Random passed to Noise, so the order of Noise calls affects the samples.
 */
#include "content/SynthDsp.h"

#include <algorithm>
#include <cmath>

namespace gp::synth {
namespace {
constexpr float PeakLevel = 0.7f;
constexpr float FadeInSeconds = 0.002f;
constexpr float FadeOutSeconds = 0.008f;
// The state-variable filter is stable only well below the sample rate.
constexpr float MaxFilterHz = 7000.0f;

float Time(std::size_t i) { return static_cast<float>(i) / Rate; }
// Using floor keeps negative phases in range too: -0.25 becomes 0.75.
float Wrap(float phase) { return phase - std::floor(phase); }
}  // namespace

std::size_t SamplesFor(float seconds) {
    // Zero and negative times give 0, which keeps a negative count from turning into a huge
    // unsigned one. Others round to the nearest sample: 0.002 s is 88.2, so 88.
    return seconds > 0.0f ? static_cast<std::size_t>(std::lround(seconds * Rate)) : 0;
}

float SecondsOf(const Buffer& buffer) { return static_cast<float>(buffer.size()) / Rate; }

float WaveAt(Wave wave, float phase) {
    phase = Wrap(phase);
    switch (wave) {
    case Wave::Sine: return std::sin(2.0f * Pi * phase);
    // Runs from -1 at phase 0 through 0 at 0.25 to 1 at 0.5 and back, so unlike the sine it does
    // not start at zero.
    case Wave::Triangle: return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Wave::Square: return phase < 0.5f ? 1.0f : -1.0f;
    // Rounded edges keep a square's character without its harsh aliasing.
    case Wave::SoftSquare: return std::tanh(3.0f * std::sin(2.0f * Pi * phase)) / std::tanh(3.0f);
    case Wave::Saw: return 2.0f * phase - 1.0f;
    }
    return 0.0f;
}

Buffer Tone(float seconds, Wave wave, const Curve& hz, const Curve& amp) {
    Buffer out(SamplesFor(seconds));
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Time(i);
        out[i] = amp(t) * WaveAt(wave, phase);
        // Phase is accumulated step by step, so a changing frequency bends the wave without a
        // jump, which computing hz times t would cause. At 441 Hz each sample adds 0.01, or 100
        // samples a cycle. Wrapping keeps the float small and precise.
        phase = Wrap(phase + hz(t) / Rate);
    }
    return out;
}

Buffer Noise(float seconds, Random& random, const Curve& amp) {
    Buffer out(SamplesFor(seconds));
    // Draws one random value per sample even where amp is 0, so the draws used depend on the
    // length alone.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = amp(Time(i)) * (2.0f * random.Value() - 1.0f);
    return out;
}

// The coefficient of a one-pole filter, recomputed only when the cutoff
// moves: most filters here hold still, and exp per sample adds up.
class OnePole final {
public:
    float Smooth(float x, float hz) {
        hz = std::max(hz, 1.0f);
        // hz_ starts at -1, which the raised cutoff can never equal, so the first call computes
        // the coefficient. At 1000 Hz it is about 0.133: each sample closes that share of the gap
        // to the input.
        if (hz != hz_) {
            hz_ = hz;
            a_ = 1.0f - std::exp(-2.0f * Pi * hz / Rate);
        }
        return y_ += a_ * (x - y_);
    }

private:
    float hz_ = -1.0f, a_ = 0.0f, y_ = 0.0f;
};

void Lowpass(Buffer& buffer, const Curve& hz) {
    OnePole pole;
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = pole.Smooth(buffer[i], hz(Time(i)));
}

void Highpass(Buffer& buffer, const Curve& hz) {
    OnePole pole;
    // Subtracting the smoothed signal leaves what the low-pass would have removed.
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] -= pole.Smooth(buffer[i], hz(Time(i)));
}

void Bandpass(Buffer& buffer, const Curve& hz, float damping) {
    float low = 0.0f, band = 0.0f, lastHz = -1.0f, f = 0.0f;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        float fc = std::clamp(hz(Time(i)), 20.0f, MaxFilterHz);
        if (fc != lastHz) f = 2.0f * std::sin(Pi * (lastHz = fc) / Rate);
        // The order matters: low takes the previous band, high takes the new low, and band then
        // takes that high. The cutoff limit keeps f below 1, about 0.96 at 7000 Hz.
        low += f * band;
        float high = buffer[i] - low - damping * band;
        band += f * high;
        buffer[i] = band;
    }
}

void Multiply(Buffer& buffer, const Curve& amp) {
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] *= amp(Time(i));
}

void Add(Buffer& buffer, const Buffer& part, float atSeconds, float gain) {
    std::size_t start = SamplesFor(atSeconds);
    // Grows with silence before mixing, so a part may start beyond the current end. A negative
    // start time counts as 0.
    if (buffer.size() < start + part.size()) buffer.resize(start + part.size(), 0.0f);
    for (std::size_t i = 0; i < part.size(); ++i) buffer[start + i] += gain * part[i];
}

void Saturate(Buffer& buffer, float drive) {
    for (auto& s : buffer) s = std::tanh(drive * s);
}

void FadeEnd(Buffer& buffer, float seconds) {
    // Capped at the buffer's length, so a long fade covers the whole sound. The last sample is
    // multiplied by 0, and with n at 0 the loop never divides.
    std::size_t n = std::min(SamplesFor(seconds), buffer.size());
    for (std::size_t i = 0; i < n; ++i)
        buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

// Zero before t = 0, so a delayed t can be passed in to start the decay later.
float Decay(float t, float tau) { return t < 0.0f ? 0.0f : std::exp(-t / tau); }

float Ramp(float t, float seconds) {
    if (t <= 0.0f) return 0.0f;
    // With seconds at 0 this is a plain step to 1, with no division.
    return t >= seconds ? 1.0f : t / seconds;
}

float Adsr(float t, float length, float attack, float decay, float sustain, float release) {
    if (t < 0.0f || t >= length) return 0.0f;
    // Zero attack or decay skips its branch and so its division. With attack 0.1, decay 0.2 and
    // sustain 0.5, t = 0.2 gives 0.75. The release scales whatever level is reached, so the end is
    // silent even if it cuts into the attack.
    float level = t < attack           ? t / attack
                  : t < attack + decay ? 1.0f - (1.0f - sustain) * (t - attack) / decay
                                       : sustain;
    float untilEnd = length - t;
    return untilEnd < release ? level * untilEnd / release : level;
}

float Hump(float t, float length, float peakAt) {
    if (t <= 0.0f || t >= length) return 0.0f;
    float x = t < peakAt ? t / peakAt : (length - t) / (length - peakAt);
    return x * x * (3.0f - 2.0f * x);
}

// After one tau, 800 to 200 Hz stands near 421. For negative t Decay is 0, so the result is `to`,
// not `from`.
float Glide(float t, float from, float to, float tau) { return to + (from - to) * Decay(t, tau); }

float Semitones(float hz, float semitones) { return hz * std::pow(2.0f, semitones / 12.0f); }

AudioClip Finish(std::string name, Buffer buffer) {
    // Fades first, then the peak: a sound whose loudest moment is its very
    // first milliseconds still reaches the common level.
    std::size_t fadeIn = std::min(SamplesFor(FadeInSeconds), buffer.size() / 2);
    // Each fade is held to half the buffer, so the two never overlap in a very short clip.
    std::size_t fadeOut = std::min(SamplesFor(FadeOutSeconds), buffer.size() / 2);
    auto edge = [](std::size_t i, std::size_t n) {
        return 0.5f - 0.5f * std::cos(Pi * static_cast<float>(i) / static_cast<float>(n));
    };
    for (std::size_t i = 0; i < fadeIn; ++i) buffer[i] *= edge(i, fadeIn);
    for (std::size_t i = 0; i < fadeOut; ++i) buffer[buffer.size() - 1 - i] *= edge(i, fadeOut);

    float peak = 0.0f;
    for (float s : buffer) peak = std::max(peak, std::abs(s));
    // A silent or empty buffer has no peak to divide by and stays silent. Otherwise the loudest
    // sample lands at about 22937 of 32767.
    float gain = peak > 0.0f ? PeakLevel / peak : 0.0f;
    std::vector<int16_t> samples(buffer.size());
    for (std::size_t i = 0; i < buffer.size(); ++i)
        samples[i] = static_cast<int16_t>(std::lround(std::clamp(buffer[i] * gain, -1.0f, 1.0f) * 32767.0f));
    return AudioClip(std::move(name), std::move(samples));
}

}  // namespace gp::synth
