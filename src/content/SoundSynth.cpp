/*
 * Renders sound effects as sample buffers, computed from formulas instead of recordings. Make
 * looks a slot name up in the Slots table, checks the variant, seeds a Random from both, runs the
 * slot's recipe and passes the raw buffer through Finish to get the clip. Recipes share one
 * pattern: Tone or Noise renders a layer from curves over time in seconds, filters reshape it in
 * place, and Add mixes it into the result at a start time and gain. They keep no state between
 * calls, but draws advance the Random they are given, so adding or reordering draws changes the
 * sound.
 */
#include "content/SoundSynth.h"

#include "content/SynthDsp.h"
#include "platform/Log.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace gp::synth {
namespace {

// Each recipe gets its own noise source, seeded from its slot and variant,
// so a sound never changes when another recipe is edited.
Random SeededFor(const std::string& slot, int variant) {
    // This is the 64-bit FNV-1a hash. Going through unsigned char keeps bytes above 127 from being
    // sign-extended, and the multiplications are meant to wrap. Because the name feeds the seed,
    // renaming a slot also changes the noise in its sound.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : slot) hash = (hash ^ c) * 0x100000001b3ull;
    // Adding one to the variant makes the multiplier non-zero for variant 0 too, so each variant
    // of a slot mixes a different value into the hash.
    return Random(hash ^ (0x9e3779b97f4a7c15ull * static_cast<uint64_t>(variant + 1)));
}

// A struck, bell-like note: a few partials with their own decays.
Buffer Bell(float hz, float seconds, float tau, std::initializer_list<std::array<float, 2>> partials) {
    // Each pair in partials is a frequency ratio to hz and a gain. {2.0, 0.35} on a 523.25 Hz note
    // adds 1046.5 Hz at 0.35. Ratios must be above zero, as the decay below divides by their
    // square root.
    Buffer out(SamplesFor(seconds));
    for (const auto& partial : partials) {
        // Plain copies: lambdas may not capture structured bindings in every compiler the game builds with.
        const float ratio = partial[0], gain = partial[1];
        // Higher partials die sooner, as in struck metal: a ratio of 4 halves the decay time. With
        // tau 0.12, the 5.4 partial of a coin gets about 0.052 s.
        float partialTau = tau / std::sqrt(ratio);
        Add(out, Tone(seconds, Wave::Sine, [=](float) { return hz * ratio; },
                      [=](float t) { return gain * Ramp(t, 0.003f) * Decay(t, partialTau); }),
            0.0f);
    }
    // The buffer stops at its full length whether or not the decay has died out, so the last 10 ms
    // are faded to keep the cut from clicking.
    FadeEnd(out, 0.01f);
    return out;
}

// A short band of noise with a sharp attack: one hand clap, one crackle.
Buffer Burst(Random& random, float seconds, float tau, float hz, float damping) {
    // The noise comes from the caller's generator, so repeated bursts within one recipe differ
    // from each other. The 0.8 ms ramp keeps the attack sharp without starting on a hard step.
    Buffer out = Noise(seconds, random, [=](float t) { return Ramp(t, 0.0008f) * Decay(t, tau); });
    Bandpass(out, [=](float) { return hz; }, damping);
    return out;
}

Buffer Click(int, Random& random) {
    const float length = 0.05f;
    // The falling sine gives the click its body. The tick added below is 10 ms of noise with its
    // lows removed, which sharpens the very start.
    Buffer out = Tone(length, Wave::Sine, [](float t) { return Glide(t, 3400.0f, 2600.0f, 0.01f); },
                      [](float t) { return Decay(t, 0.007f); });
    Buffer tick = Noise(0.01f, random, [](float t) { return Decay(t, 0.0015f); });
    Highpass(tick, [](float) { return 3000.0f; });
    Add(out, tick, 0.0f, 0.6f);
    return out;
}

Buffer PowerupClick(int variant, Random&) {
    // The index is unchecked here. Make admits variants below the count in Slots, so that count
    // must not exceed the three pitches listed.
    const float base = std::array{660.0f, 784.0f, 880.0f}[static_cast<std::size_t>(variant)];
    const float length = 0.15f;
    // The pitch climbs to one and a half times its base in the first 30 ms and then holds: 660 Hz
    // ends at 990 Hz. The second layer calls the same curve and doubles it, so it stays an octave
    // above throughout.
    auto hz = [=](float t) { return base * (1.0f + 0.5f * Ramp(t, 0.03f)); };
    auto amp = [=](float t) { return Adsr(t, length, 0.004f, 0.03f, 0.5f, 0.08f); };
    Buffer out = Tone(length, Wave::Triangle, hz, amp);
    Add(out, Tone(length, Wave::Sine, [=](float t) { return 2.0f * hz(t); }, amp), 0.0f, 0.3f);
    return out;
}

Buffer PowerupFill(int, Random&) {
    const float length = 0.55f;
    // Raising 4 to the elapsed fraction climbs two octaves at an even musical pace: 300 Hz at the
    // start, 600 at 0.275 s, 1200 at the end. The 0.55 repeats length, so the two must change
    // together.
    auto hz = [](float t) { return 300.0f * std::pow(4.0f, t / 0.55f); };
    auto amp = [=](float t) {
        // The second factor swings between 0.5 and 1.0 eighteen times a second, a flutter of about
        // ten beats over the sound.
        return Adsr(t, length, 0.04f, 0.1f, 0.8f, 0.15f) * (0.75f + 0.25f * std::sin(2.0f * Pi * 18.0f * t));
    };
    Buffer out = Tone(length, Wave::Triangle, hz, amp);
    Add(out, Tone(length, Wave::Sine, [=](float t) { return 3.0f * hz(t); }, amp), 0.0f, 0.15f);
    return out;
}

Buffer Combo(int variant, Random&) {
    // A pentatonic run upwards, so bigger combos climb.
    const float notes[] = {523.25f, 587.33f, 659.25f, 783.99f, 880.0f, 1046.5f};
    // Six notes serve variants 0 to 5, matching the count in Slots; a larger count there would
    // read past the array.
    return Bell(notes[variant], 0.3f, 0.09f, {{1.0f, 1.0f}, {2.0f, 0.35f}, {3.0f, 0.15f}});
}

Buffer Swish(int variant, Random& random) {
    // from, mid and to are the filter's centre in Hz at the start, middle and end of the sound.
    // length is in seconds, and peakAt places the loudest point.
    struct Sweep { float length, from, mid, to, peakAt; };
    const Sweep sweeps[] = {{0.3f, 600.0f, 1800.0f, 4000.0f, 0.2f},
                            {0.25f, 4000.0f, 2000.0f, 900.0f, 0.08f},
                            {0.35f, 900.0f, 3500.0f, 1200.0f, 0.17f}};
    const Sweep s = sweeps[variant];
    Buffer out = Noise(s.length, random, [=](float t) { return Hump(t, s.length, s.peakAt); });
    auto centre = [=](float t) {
        float x = t / s.length;
        // Two straight lines that meet at mid, so the centre never jumps. For variant 0, a quarter
        // of the way in gives 600 + 1200 * 0.5 = 1200 Hz, halfway gives 1800, and three quarters
        // gives 2900.
        return x < 0.5f ? s.from + (s.mid - s.from) * 2.0f * x : s.mid + (s.to - s.mid) * (2.0f * x - 1.0f);
    };
    // Two passes: one leaves too much hiss around the band to hear it move.
    Bandpass(out, centre, 0.5f);
    Bandpass(out, centre, 0.5f);
    return out;
}

Buffer Buzz(float length, const Curve& hz, const Curve& amp) {
    // Multiplying the caller's envelope by a 35 Hz swing between 0.2 and 1.0 turns a plain
    // sawtooth into an insect's rattle. Bug and BugDissapier supply their own pitch and envelope.
    Buffer out = Tone(length, Wave::Saw, hz, [=](float t) {
        return amp(t) * (0.6f + 0.4f * std::sin(2.0f * Pi * 35.0f * t));
    });
    // Two lowpasses in a row take more off the sawtooth's harsh top than either would alone.
    Lowpass(out, [](float) { return 2500.0f; });
    Lowpass(out, [](float) { return 4000.0f; });
    return out;
}

Buffer Bug(int, Random&) {
    const float length = 0.4f;
    // The pitch wavers by 4 percent nine times a second, between about 182 and 198 Hz.
    return Buzz(length, [](float t) { return 190.0f * (1.0f + 0.04f * std::sin(2.0f * Pi * 9.0f * t)); },
                [=](float t) { return Adsr(t, length, 0.05f, 0.05f, 0.9f, 0.08f); });
}

Buffer BugDissapier(int, Random& random) {
    const float length = 0.45f;
    // The buzz rises two octaves, from 200 to 800 Hz, while its level falls in a straight line to
    // zero. All three 0.35 values must agree: a longer tone would push the envelope below zero and
    // bring the sound back inverted.
    Buffer out = Buzz(0.35f, [](float t) { return 200.0f * std::pow(4.0f, t / 0.35f); },
                      [](float t) { return Ramp(t, 0.02f) * (1.0f - t / 0.35f); });
    // Four tiny bells start at 0.1, 0.18, 0.26 and 0.34 s. The last ends at 0.44 s, just inside
    // the total length.
    for (int i = 0; i < 4; ++i)
        Add(out, Bell(random.Range(2000.0f, 3500.0f), 0.1f, 0.025f, {{1.0f, 1.0f}}), 0.1f + 0.08f * i, 0.5f);
    // The buzz made a buffer of 0.35 s, and the bells run past it. Resizing sets the exact length,
    // padding with silence or trimming, whatever the mixing left.
    out.resize(SamplesFor(length), 0.0f);
    return out;
}

Buffer Pops(int, Random& random) {
    // A pop is a puff of air plus a body whose pitch falls away fast.
    const float length = 0.12f;
    // The two times do different jobs: the pitch drops within about 20 ms, while the level takes
    // longer to fade, so the low end of the fall is still heard.
    Buffer out = Tone(length, Wave::Sine, [](float t) { return Glide(t, 900.0f, 220.0f, 0.02f); },
                      [](float t) { return Ramp(t, 0.001f) * Decay(t, 0.03f); });
    Buffer puff = Noise(0.04f, random, [](float t) { return Decay(t, 0.006f); });
    Lowpass(puff, [](float) { return 2500.0f; });
    Add(out, puff, 0.0f, 1.6f);
    return out;
}

Buffer Boiling(int, Random& random) {
    const float length = 0.6f;
    // A faint low rumble lies under the bubbles, so the gaps between them are not silent.
    Buffer out = Noise(length, random, [=](float t) { return 0.15f * Hump(t, length, 0.3f); });
    Lowpass(out, [](float) { return 300.0f; });
    for (int i = 0; i < 14; ++i) {
        // Stopping the start times 0.06 s before the end leaves room for the longest blip, 0.05 s,
        // so no bubble is cut off.
        float at = random.Range(0.0f, length - 0.06f);
        // The two ranges do not overlap, so every bubble rises in pitch, by at least 300 Hz.
        float from = random.Range(350.0f, 500.0f), to = random.Range(800.0f, 1200.0f);
        float blip = random.Range(0.03f, 0.05f);
        Add(out, Tone(blip, Wave::Sine, [=](float t) { return from + (to - from) * t / blip; },
                      [=](float t) { return Ramp(t, 0.002f) * Decay(t, blip / 3.0f); }),
            at, random.Range(0.4f, 1.0f));
    }
    out.resize(SamplesFor(length), 0.0f);
    return out;
}

Buffer Hit(int, Random& random) {
    const float length = 0.16f;
    // A sine dropping from 160 towards 55 Hz makes the thud, and the muffled noise added below
    // gives the moment of contact.
    Buffer out = Tone(length, Wave::Sine, [](float t) { return Glide(t, 160.0f, 55.0f, 0.03f); },
                      [](float t) { return Ramp(t, 0.001f) * Decay(t, 0.05f); });
    Buffer crack = Noise(0.05f, random, [](float t) { return Decay(t, 0.01f); });
    Lowpass(crack, [](float) { return 1500.0f; });
    Add(out, crack, 0.0f, 1.2f);
    return out;
}

Buffer KreakWheel(int, Random& random) {
    // Wood creaks by stick-slip: an uneven train of clicks ringing the
    // resonances of the wheel.
    const float length = 0.7f;
    // This buffer holds single-sample spikes and silence. It is the excitation for the filters
    // further down and is not mixed into the result directly.
    Buffer pulses(SamplesFor(length), 0.0f);
    for (float t = 0.0f; t < length;) {
        // The rate swings between 20 and 70 clicks a second. It stays above zero, so the gap added
        // below is positive and finite and the loop ends. At t = 0 the rate is 45 and the gap
        // about 22 ms, give or take 15 percent.
        float rate = 45.0f + 25.0f * std::sin(2.0f * Pi * 1.6f * t);
        pulses[SamplesFor(t)] = Hump(t, length, 0.25f) * (0.7f + 0.3f * std::sin(2.0f * Pi * 3.0f * t));
        t += (1.0f / rate) * random.Range(0.85f, 1.15f);
    }
    Buffer out(pulses.size(), 0.0f);
    for (const auto& band : {std::array{520.0f, 1.0f}, std::array{1150.0f, 0.6f}, std::array{2300.0f, 0.3f}}) {
        const float hz = band[0], gain = band[1];
        // Bandpass works in place, so each resonance starts from a fresh copy of the clicks;
        // filtering one buffer three times would leave almost nothing.
        Buffer ring = pulses;
        // The low damping lets each click ring on. The centre wavers by 5 percent in step with the
        // click rate, so pitch and speed rise and fall together.
        Bandpass(ring, [=](float t) { return hz * (1.0f + 0.05f * std::sin(2.0f * Pi * 1.6f * t)); }, 0.08f);
        Add(out, ring, 0.0f, gain);
    }
    return out;
}

Buffer Spark(int, Random& random) {
    const float length = 0.22f;
    Buffer out = Noise(length, random, [](float t) { return 0.3f * Decay(t, 0.04f); });
    Highpass(out, [](float) { return 4000.0f; });
    Lowpass(out, [](float) { return 9000.0f; });
    for (int i = 0; i < 12; ++i) {
        // Multiplying two draws favours small values: two draws of 0.5 give 0.044 s, not the 0.088
        // s of a single one. The factor 0.8 keeps the latest crackle, 0.01 s long, inside the 0.22
        // s.
        float at = length * 0.8f * random.Value() * random.Value();  // denser at the start
        Add(out, Burst(random, 0.01f, 0.0012f, random.Range(3000.0f, 6500.0f), 0.5f), at, random.Range(1.0f, 3.0f));
    }
    out.resize(SamplesFor(length), 0.0f);
    return out;
}

Buffer Note(float hz, float seconds, float tau) {
    Buffer out = Tone(seconds, Wave::Triangle, [=](float) { return hz; },
                      [=](float t) { return Ramp(t, 0.004f) * Decay(t, tau); });
    // The octave fades in 0.6 of the main tone's time, so the note starts bright and mellows as it
    // rings.
    Add(out, Tone(seconds, Wave::Sine, [=](float) { return 2.0f * hz; },
                  [=](float t) { return Ramp(t, 0.004f) * Decay(t, tau * 0.6f); }),
        0.0f, 0.25f);
    FadeEnd(out, 0.02f);
    return out;
}

Buffer WinSound(int, Random& random) {
    const float length = 1.5f;
    Buffer out(SamplesFor(length), 0.0f);
    const float run[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    // Notes start every 0.12 s but last 0.3 s, so they overlap. The fourth ends at 0.66 s, after
    // the chord has entered at 0.55 s, which leaves no gap between run and chord.
    for (int i = 0; i < 4; ++i) Add(out, Note(run[i], 0.3f, 0.12f), 0.12f * i, 0.8f);
    for (float hz : {783.99f, 1046.5f, 1318.5f}) {
        // The chord lasts 0.95 s from 0.55 s and so ends exactly at the full 1.5 s. Lengthening it
        // means lengthening the sound, or the final resize cuts off its release.
        Buffer chord = Tone(0.95f, Wave::Triangle, [=](float t) { return hz * (1.0f + 0.004f * std::sin(2.0f * Pi * 5.5f * t)); },
                            [](float t) { return Adsr(t, 0.95f, 0.01f, 0.2f, 0.5f, 0.5f); });
        Add(out, chord, 0.55f, 0.45f);
    }
    for (int i = 0; i < 5; ++i)
        Add(out, Bell(random.Range(2600.0f, 4200.0f), 0.2f, 0.05f, {{1.0f, 1.0f}}), 0.6f + 0.12f * i, 0.2f);
    out.resize(SamplesFor(length), 0.0f);
    return out;
}

Buffer GameOver(int, Random&) {
    // The sinking "wah wah wah waaah".
    const float length = 1.5f;
    Buffer out(SamplesFor(length), 0.0f);
    const float notes[] = {392.0f, 370.0f, 349.23f};
    // Each 0.3 s note starts 0.33 s after the one before, leaving 30 ms of silence between them.
    // The last note follows the same step at 0.99 s and ends at 1.49 s.
    for (int i = 0; i < 3; ++i) {
        Buffer n = Tone(0.3f, Wave::SoftSquare, [=](float) { return notes[i]; },
                        [](float t) { return Adsr(t, 0.3f, 0.03f, 0.1f, 0.7f, 0.08f); });
        // The "wah" is this cutoff opening from 500 towards 2000 Hz and closing again within each
        // note, like a mute moved over a horn.
        Lowpass(n, [](float t) { return 500.0f + 1500.0f * Hump(t, 0.3f, 0.1f); });
        Add(out, n, 0.33f * i);
    }
    Buffer last = Tone(0.5f, Wave::SoftSquare,
                       [](float t) { return 329.63f * (1.0f - 0.03f * t) * (1.0f + 0.012f * std::sin(2.0f * Pi * 6.0f * t)); },
                       [](float t) { return Adsr(t, 0.5f, 0.03f, 0.1f, 0.8f, 0.3f); });
    Lowpass(last, [](float t) { return 500.0f + 1300.0f * Hump(t, 0.5f, 0.12f); });
    Add(out, last, 0.99f);
    out.resize(SamplesFor(length), 0.0f);
    return out;
}

Buffer ScoringStar(int, Random& random) {
    const float length = 0.5f;
    Buffer out = Bell(1567.98f, length, 0.15f, {{1.0f, 1.0f}, {1.5f, 0.5f}, {2.0f, 0.25f}});
    // The second bell starts 0.06 s late and is shorter by the same amount, so both end together
    // at 0.5 s.
    Add(out, Bell(2093.0f, length - 0.06f, 0.12f, {{1.0f, 0.7f}, {2.0f, 0.2f}}), 0.06f);
    Buffer shimmer = Noise(length, random, [](float t) { return 0.05f * Decay(t, 0.12f); });
    Highpass(shimmer, [](float) { return 5000.0f; });
    Add(out, shimmer, 0.0f);
    out.resize(SamplesFor(length), 0.0f);
    return out;
}

Buffer Scoring(int, Random&) {
    const float length = 0.09f;
    return Tone(length, Wave::Sine, [](float t) { return 1000.0f + 500.0f * Ramp(t, 0.06f); },
                [=](float t) { return Adsr(t, length, 0.003f, 0.02f, 0.6f, 0.04f); });
}

Buffer Alert(int, Random&) {
    const float length = 0.28f;
    Buffer out(SamplesFor(length), 0.0f);
    // The beeps fill 0 to 0.1 s and 0.15 to 0.25 s; the resize keeps 30 ms of silence after the
    // second.
    for (float at : {0.0f, 0.15f}) {
        Buffer beep = Tone(0.1f, Wave::SoftSquare, [](float) { return 988.0f; },
                           [](float t) { return Adsr(t, 0.1f, 0.004f, 0.02f, 0.8f, 0.015f); });
        Lowpass(beep, [](float) { return 4000.0f; });
        Add(out, beep, at);
    }
    out.resize(SamplesFor(length), 0.0f);
    return out;
}

Buffer Aplauds(int, Random& random) {
    const float length = 1.5f;
    // One curve shapes both the murmur's loudness and the chance of a clap, so they swell and thin
    // out together.
    auto density = [=](float t) { return Hump(t, length, 0.25f); };
    Buffer out = Noise(length, random, [=](float t) { return 0.08f * density(t); });
    Bandpass(out, [](float) { return 1800.0f; }, 1.2f);
    for (int i = 0; i < 220; ++i) {
        float at = random.Range(0.0f, length - 0.03f);
        // Each candidate is kept with a probability equal to the density at its time: where that
        // is 0.5, about half survive. So 220 is the upper limit on claps, not their number.
        if (random.Value() > density(at)) continue;
        Add(out, Burst(random, 0.025f, 0.005f, random.Range(900.0f, 2600.0f), 0.9f), at, random.Range(0.3f, 1.0f));
    }
    out.resize(SamplesFor(length), 0.0f);
    return out;
}

Buffer OutOfMoves(int, Random&) {
    // "Uh-oh": a note, then a lower one that sags.
    const float length = 0.55f;
    // The envelope is built from seconds, so the one voice serves both notes. The first ends at
    // 0.2 s, the second runs from 0.25 to 0.55 s, and the short rest between them separates the
    // syllables.
    auto voice = [](float seconds, const Curve& hz) {
        Buffer v = Tone(seconds, Wave::Sine, hz, [=](float t) { return Adsr(t, seconds, 0.015f, 0.05f, 0.8f, 0.06f); });
        Add(v, Tone(seconds, Wave::Triangle, hz, [=](float t) { return Adsr(t, seconds, 0.015f, 0.05f, 0.8f, 0.06f); }),
            0.0f, 0.3f);
        return v;
    };
    Buffer out = voice(0.2f, [](float) { return 587.33f; });
    Add(out, voice(0.3f, [](float t) { return Glide(t, 440.0f, 415.0f, 0.15f); }), 0.25f);
    out.resize(SamplesFor(length), 0.0f);
    return out;
}

Buffer Boom(int, Random& random) {
    const float length = 0.9f;
    Buffer out = Noise(length, random, [](float t) { return Ramp(t, 0.002f) * Decay(t, 0.25f); });
    // The cutoff sinks from 3000 towards 150 Hz, so the blast opens bright and ends as a rumble.
    // Running the same filter twice steepens the slope.
    Lowpass(out, [](float t) { return Glide(t, 3000.0f, 150.0f, 0.15f); });
    Lowpass(out, [](float t) { return Glide(t, 3000.0f, 150.0f, 0.15f); });
    Add(out, Tone(length, Wave::Sine, [](float t) { return Glide(t, 70.0f, 35.0f, 0.3f); },
                  [](float t) { return Ramp(t, 0.005f) * Decay(t, 0.3f); }),
        0.0f, 0.5f);
    // How strongly saturation bends a signal depends on its level, so the mix is first scaled to a
    // peak of 1. Without this, changing a gain or filter above would also change the amount of
    // distortion.
    float peak = 0.0f;
    for (float s : out) peak = std::max(peak, std::abs(s));
    for (auto& s : out) s /= peak;
    Saturate(out, 2.0f);
    return out;
}

Buffer BlackHole(int, Random& random) {
    const float length = 0.8f;
    // The centre falls by equal ratios, from 3000 to 150 Hz, passing about 671 Hz halfway. The
    // sine below drops in the same manner, from 500 to 50 Hz, so noise and tone sink together.
    auto sweep = [=](float t) { return 3000.0f * std::pow(150.0f / 3000.0f, t / length); };
    Buffer out = Noise(length, random, [=](float t) { return Hump(t, length, 0.15f); });
    Bandpass(out, sweep, 0.5f);
    Add(out, Tone(length, Wave::Sine, [=](float t) { return 500.0f * std::pow(0.1f, t / length); },
                  [=](float t) { return 0.3f * Hump(t, length, 0.25f); }),
        0.0f);
    return out;
}

Buffer Coins(int, Random& random) {
    // Metal rings with partials that are not whole multiples.
    const float length = 0.45f;
    Buffer out(SamplesFor(length), 0.0f);
    const float pings[] = {1975.5f, 2637.0f, 2349.3f};
    for (int i = 0; i < 3; ++i)
        Add(out, Bell(pings[i], length - 0.08f * i, 0.12f, {{1.0f, 1.0f}, {2.76f, 0.4f}, {5.4f, 0.2f}}), 0.08f * i,
            i == 0 ? 1.0f : 0.8f);
    Buffer jingle = Noise(length, random, [](float t) { return 0.08f * Decay(t, 0.1f); });
    Highpass(jingle, [](float) { return 6000.0f; });
    Add(out, jingle, 0.0f);
    out.resize(SamplesFor(length), 0.0f);
    return out;
}

Buffer Lightning(int, Random& random) {
    const float length = 0.7f;
    Buffer out = Noise(length, random, [](float t) { return Ramp(t, 0.01f) * Decay(t, 0.2f); });
    Lowpass(out, [](float t) { return Glide(t, 400.0f, 120.0f, 0.2f); });
    Lowpass(out, [](float) { return 400.0f; });
    // The two lowpasses leave little of the noise, so the rumble is raised here, before the cracks
    // are mixed in, and their own gains are not affected.
    for (auto& s : out) s *= 6.0f;
    for (int i = 0; i < 40; ++i) {
        // All forty cracks start within the first 0.15 s, so the strike comes first and the rumble
        // is left to roll on alone.
        float at = 0.15f * random.Value();
        Buffer crack = Burst(random, 0.012f, 0.002f, random.Range(2000.0f, 6000.0f), 0.7f);
        Highpass(crack, [](float) { return 1500.0f; });
        Add(out, crack, at, random.Range(0.5f, 2.0f));
    }
    out.resize(SamplesFor(length), 0.0f);
    return out;
}

Buffer Baby(int variant, Random&) {
    auto chirp = [](float seconds, const Curve& hz) {
        auto amp = [=](float t) { return Adsr(t, seconds, 0.01f, 0.03f, 0.8f, 0.04f); };
        // A 25 Hz waver of 2 percent makes the voice tremble. The overtone doubles the wavering
        // pitch, not the plain one, which keeps the two exactly an octave apart.
        auto wobble = [=](float t) { return hz(t) * (1.0f + 0.02f * std::sin(2.0f * Pi * 25.0f * t)); };
        Buffer c = Tone(seconds, Wave::Sine, wobble, amp);
        Add(c, Tone(seconds, Wave::Sine, [=](float t) { return 2.0f * wobble(t); }, amp), 0.0f, 0.2f);
        return c;
    };
    switch (variant) {
    case 0: return chirp(0.16f, [](float t) { return 900.0f + 600.0f * t / 0.16f; });
    case 1:
        return chirp(0.22f, [](float t) {
            // Both halves give 1600 Hz at 0.1 s, so the chirp turns without a jump: up from 1000,
            // then down to 1100 at 0.22 s. Changing one slope means adjusting the other half.
            return t < 0.1f ? 1000.0f + 6000.0f * t : 1600.0f - 500.0f * (t - 0.1f) / 0.12f;
        });
    // Variant 2 lands here: two chirps of 0.08 s with a 0.04 s pause, the second 100 Hz higher.
    default: {
        Buffer out = chirp(0.08f, [](float t) { return 1100.0f + 5000.0f * t; });
        Add(out, chirp(0.08f, [](float t) { return 1200.0f + 5000.0f * t; }), 0.12f);
        return out;
    }
    }
}

Buffer Character(int variant, Random&) {
    // A voiced "hm?", "oh" and "wow": a buzzing source through two formants.
    struct Voice { float from, mid, to, formant1, formant2; };
    // The first three numbers are the voice's pitch in Hz at start, middle and end, and the last
    // two are the formants. The first row only rises, 260 to 340, like a question; the second
    // falls; the third goes up and back down.
    const Voice voices[] = {{260.0f, 300.0f, 340.0f, 800.0f, 1200.0f},
                            {330.0f, 270.0f, 220.0f, 500.0f, 900.0f},
                            {300.0f, 380.0f, 280.0f, 650.0f, 1700.0f}};
    const Voice v = voices[variant];
    const float length = 0.3f;
    Buffer source = Tone(length, Wave::Saw, [=](float t) {
        float x = t / length;
        return x < 0.5f ? v.from + (v.mid - v.from) * 2.0f * x : v.mid + (v.to - v.mid) * (2.0f * x - 1.0f);
    }, [=](float t) { return Adsr(t, length, 0.02f, 0.05f, 0.8f, 0.08f); });
    // The formants filter separate copies of the source side by side and are then summed. In
    // series, the second would remove most of what the first let through.
    Buffer out = source, second = source;
    Bandpass(out, [=](float) { return v.formant1; }, 0.25f);
    Bandpass(second, [=](float) { return v.formant2; }, 0.25f);
    Add(out, second, 0.0f, 0.5f);
    Lowpass(out, [](float) { return 3000.0f; });
    return out;
}

Buffer BubbleCannon(int, Random& random) {
    // A soft plop: a body that rises in pitch, over a low thump.
    const float length = 0.2f;
    // The same Glide that makes other thuds fall makes this one rise, since its start of 120 Hz is
    // below its target of 300.
    Buffer out = Tone(length, Wave::Sine, [](float t) { return Glide(t, 120.0f, 300.0f, 0.015f); },
                      [](float t) { return Ramp(t, 0.003f) * Decay(t, 0.05f); });
    Add(out, Tone(length, Wave::Sine, [](float) { return 90.0f; }, [](float t) { return Ramp(t, 0.003f) * Decay(t, 0.04f); }),
        0.0f, 0.6f);
    Buffer puff = Noise(0.06f, random, [](float t) { return Decay(t, 0.015f); });
    Lowpass(puff, [](float) { return 800.0f; });
    Add(out, puff, 0.0f, 0.5f);
    return out;
}

Buffer Leaf(int, Random& random) {
    // Leaves unfurling up a column: a soft rustle under a climbing run of
    // woody plucks, one for each leaf that opens.
    const float length = 0.75f;
    Buffer out(SamplesFor(length), 0.0f);
    for (int i = 0; i < 6; ++i) {
        float tau = random.Range(0.015f, 0.035f);
        Buffer rustle = Noise(0.1f, random, [=](float t) { return Ramp(t, 0.005f) * Decay(t, tau); });
        Bandpass(rustle, [](float) { return 2500.0f; }, 1.0f);
        Highpass(rustle, [](float) { return 1200.0f; });
        Lowpass(rustle, [](float) { return 5000.0f; });
        // Rustles start at random up to 0.55 s and last 0.1 s, so they scatter under the plucks
        // and end before the buffer does.
        Add(out, rustle, random.Range(0.0f, length - 0.2f), random.Range(0.3f, 0.6f));
    }
    const float run[] = {392.0f, 440.0f, 523.25f, 587.33f, 659.25f, 783.99f};
    for (int i = 0; i < 6; ++i) {
        Buffer pluck = Tone(0.16f, Wave::Triangle, [=](float t) { return run[i] * (1.0f + 0.04f * Decay(t, 0.01f)); },
                            [](float t) { return Ramp(t, 0.002f) * Decay(t, 0.04f); });
        Lowpass(pluck, [](float) { return 2400.0f; });
        // Plucks come every 0.08 s and grow from a gain of 0.55 to 0.8, so the run gets louder as
        // it climbs.
        Add(out, pluck, 0.08f * float(i), 0.55f + 0.05f * float(i));
    }
    out.resize(SamplesFor(length), 0.0f);
    return out;
}

Buffer WaveSound(int, Random& random) {
    const float length = 0.9f;
    Buffer out = Noise(length, random, [=](float t) { return Hump(t, length, 0.4f); });
    // The cutoff swells along with the loudness but peaks slightly later, so the wave is at its
    // brightest just after its loudest.
    Lowpass(out, [=](float t) { return 300.0f + 1500.0f * Hump(t, length, 0.45f); });
    Lowpass(out, [=](float t) { return 300.0f + 1500.0f * Hump(t, length, 0.45f); });
    Buffer foam = Noise(length, random, [=](float t) { return 0.05f * Hump(t, length, 0.5f); });
    Highpass(foam, [](float) { return 3000.0f; });
    Add(out, foam, 0.0f);
    return out;
}

// One row of the table. make is a plain function pointer, so a recipe must be a free function or a
// lambda without captures, and it may count on a variant from 0 to variants - 1.
struct Slot {
    const char* name;
    int variants;
    Buffer (*make)(int variant, Random& random);
};

// The array size must match the list: an extra row does not compile, while a missing one leaves a
// null name that Find would compare against. The row order is also the order SlotNames reports.
const std::array<Slot, 28> Slots = {{
    {"click", 1, Click},
    {"powerup_click", 3, PowerupClick},
    {"powerup_fill", 1, PowerupFill},
    {"combo", 6, Combo},
    {"swish", 3, Swish},
    {"bug", 1, Bug},
    {"bugDissapier", 1, BugDissapier},
    {"pops", 1, Pops},
    {"boiling", 1, Boiling},
    {"hit", 1, Hit},
    {"kreakWheel", 1, KreakWheel},
    {"spark", 1, Spark},
    {"winSound", 1, WinSound},
    {"gameOver", 1, GameOver},
    {"scoringStar", 1, ScoringStar},
    {"scoring", 1, Scoring},
    {"alert", 1, Alert},
    {"aplauds", 1, Aplauds},
    {"OutOfMoves", 1, OutOfMoves},
    {"Boom", 1, Boom},
    {"black_hole", 1, BlackHole},
    {"coins", 1, Coins},
    {"lightning", 1, Lightning},
    {"baby", 3, Baby},
    {"character", 3, Character},
    {"bubble_cannon", 1, BubbleCannon},
    {"leaf", 1, Leaf},
    {"wave", 1, WaveSound},
}};

const Slot* Find(const std::string& slot) {
    // Iterating by reference matters, since the address returned must point into the table itself.
    // It stays valid for the whole run.
    for (auto& s : Slots)
        if (slot == s.name) return &s;
    return nullptr;
}

}  // namespace

const std::vector<std::string>& SlotNames() {
    // The list is built on the first call and kept, so callers may hold on to the reference.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (auto& s : Slots) list.emplace_back(s.name);
        return list;
    }();
    return names;
}

int VariantCount(const std::string& slot) {
    const Slot* s = Find(slot);
    // An unknown slot counts as zero variants and logs nothing, which is why MakeAll returns an
    // empty list for it in silence.
    return s ? s->variants : 0;
}

// An unknown slot or a variant out of range logs an error and returns a default clip, so a bad
// name does not stop the game here.
AudioClip Make(const std::string& slot, int variant) {
    const Slot* s = Find(slot);
    if (!s) {
        Log::Error("sound: no sound slot \"" + slot + "\"");
        return {};
    }
    if (variant < 0 || variant >= s->variants) {
        Log::Error("sound: slot \"" + slot + "\" has no variant " + std::to_string(variant));
        return {};
    }
    Random random = SeededFor(slot, variant);
    // The variant is added to the name where there are several to tell apart: "combo/2", but plain
    // "click".
    std::string name = s->variants > 1 ? slot + "/" + std::to_string(variant) : slot;
    return Finish(std::move(name), s->make(variant, random));
}

std::vector<AudioClip> MakeAll(const std::string& slot) {
    std::vector<AudioClip> clips;
    // Clips are added in variant order, so the index in the result is the variant number.
    for (int v = 0; v < VariantCount(slot); ++v) clips.push_back(Make(slot, v));
    return clips;
}

}  // namespace gp::synth
