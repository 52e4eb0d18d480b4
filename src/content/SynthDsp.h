#pragma once
// The few building blocks the game's sounds are made of: oscillators,
// noise, one-pole and state-variable filters, envelopes, and the finishing
// step that turns a float buffer into a clip. Times are seconds, rates and
// frequencies hertz, levels linear (1 = full scale).
#include "platform/AudioClip.h"
#include "platform/Random.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace gp::synth {

constexpr float Rate = static_cast<float>(AudioClip::SampleRate);
constexpr float Pi = 3.14159265358979f;

using Buffer = std::vector<float>;
using Curve = std::function<float(float t)>;  // a value over time t, seconds

std::size_t SamplesFor(float seconds);
float SecondsOf(const Buffer& buffer);

enum class Wave { Sine, Triangle, Square, SoftSquare, Saw };
// One cycle of a wave at phase 0..1, between -1 and 1.
float WaveAt(Wave wave, float phase);

// A tone whose frequency and amplitude follow curves.
Buffer Tone(float seconds, Wave wave, const Curve& hz, const Curve& amp);
// White noise shaped by an amplitude curve.
Buffer Noise(float seconds, Random& random, const Curve& amp);

void Lowpass(Buffer& buffer, const Curve& hz);   // one pole, 6 dB per octave
void Highpass(Buffer& buffer, const Curve& hz);  // one pole
// State-variable band-pass; damping 0.05 (ringing) to 1.4 (broad).
void Bandpass(Buffer& buffer, const Curve& hz, float damping);
void Multiply(Buffer& buffer, const Curve& amp);
// Mixes part into buffer from atSeconds on, growing buffer if needed.
void Add(Buffer& buffer, const Buffer& part, float atSeconds, float gain = 1.0f);
void Saturate(Buffer& buffer, float drive);
// Brings the last `seconds` down to silence, for parts cut off mid-decay.
void FadeEnd(Buffer& buffer, float seconds);

// Envelope shapes, all 0 to 1.
float Decay(float t, float tau);       // exp(-t / tau)
float Ramp(float t, float seconds);    // linear rise over seconds, then 1
float Adsr(float t, float length, float attack, float decay, float sustain, float release);
float Hump(float t, float length, float peakAt);  // smooth rise to peakAt, smooth fall to length
// Frequency moving exponentially from `from` towards `to` with time constant tau.
float Glide(float t, float from, float to, float tau);
float Semitones(float hz, float semitones);

// Normalises to a peak of 0.7, fades both ends so nothing clicks, and
// converts to 16-bit samples.
AudioClip Finish(std::string name, Buffer buffer);

}  // namespace gp::synth
